/*
 * Carries the key bindings through a replay's list of integers: asIntegers writes one prefixed
 * entry per action, and restore picks those entries out again and saves a complete set over the
 * store's bindings.
 */
#include "game/replay/saved_bindings.h"

#include "game/services/key_bindings.h"
#include "game/services/saved_keys.h"

namespace iw::saved_bindings {

std::vector<std::pair<std::string, std::int32_t>> asIntegers(const SavedStore& store) {
    const KeyBindings b = KeyBindings::load(store);
    std::vector<std::pair<std::string, std::int32_t>> out;
    for (BoundAction action : KeyBindings::kActions)
        out.emplace_back(std::string(kPrefix) + std::string(KeyBindings::savedKey(action)), std::int32_t(b.of(action)));
    return out;
}

bool isBinding(std::string_view name) { return name.starts_with(kPrefix); }

void restore(SavedStore& store, const std::vector<std::pair<std::string, std::int32_t>>& saved) {
    KeyBindings b;
    for (const auto& [name, value] : saved) {
        // The range is checked before the cast to Key below, so a damaged number never becomes a
        // binding.
        if (!isBinding(name) || value < 0 || value >= std::int32_t(Key::Count)) continue;
        const std::string_view key = std::string_view(name).substr(kPrefix.size());
        for (BoundAction action : KeyBindings::kActions)
            if (KeyBindings::savedKey(action) == key) b.of(action) = Key(value);
    }
    b.save(store);
}

}  // namespace iw::saved_bindings
