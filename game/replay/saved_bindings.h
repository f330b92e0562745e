#pragma once
// The key bindings in a replay's header. A replay carries the saved integers only, and the bindings
// are saved as key names, so they travel as integers of their own ("Binding.<saved key>" = the key's
// number) and turn back into the names before the replay plays.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/saved_store.h"

namespace iw::saved_bindings {

inline constexpr std::string_view kPrefix = "Binding.";

// The player's bindings as the header's integers, every action's (defaults too), so a replay never
// plays on whatever the playing machine has bound.
std::vector<std::pair<std::string, std::int32_t>> asIntegers(const SavedStore& store);

// Whether a header's integer is one of the bindings rather than a saved integer.
bool isBinding(std::string_view name);

// Saves the bindings a header carries, every action it does not carry at its default (an older
// replay's player had them at the defaults). A key number out of range keeps the default.
void restore(SavedStore& store, const std::vector<std::pair<std::string, std::int32_t>>& saved);

}  // namespace iw::saved_bindings
