/*
 * Edits UTF-8 text by whole code points, though the string is stored and indexed in bytes. Typing
 * and backspace need a live, interactable field, while setText does not; all three end in
 * changed(), which calls a copy of the listener list.
 */
#include "engine/ui/input_field.h"

#include "engine/core/world.h"

namespace iw {

namespace {
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest prefix of `text` with at most `limit` code points.
std::string_view firstCharacters(std::string_view text, int limit) {
    // The cut falls on the lead byte of the first character past the limit, so none is split:
    // "aéb" with limit 2 stops at b and returns three bytes.
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!continuation(text[i]) && count++ == limit) return text.substr(0, i);
    return text;
}
}  // namespace

int characterCount(std::string_view text) {
    int count = 0;
    for (char c : text)
        if (!continuation(c)) ++count;
    return count;
}

void InputField::setText(std::string value) {
    if (characterLimit > 0) value = std::string(firstCharacters(value, characterLimit));
    if (value == text) return;
    text = std::move(value);
    changed();
}

bool InputField::type(std::string_view characters) {
    if (!accepting() || characters.empty()) return false;
    std::string_view fits = characters;
    if (characterLimit > 0) {
        const int room = characterLimit - characterCount(text);
        if (room <= 0) return false;
        fits = firstCharacters(characters, room);
    }
    text += fits;
    changed();
    return true;
}

bool InputField::backspace() {
    if (!accepting() || text.empty()) return false;
    // Walks back to the lead byte, so a multi-byte character is removed whole.
    std::size_t end = text.size() - 1;
    while (end > 0 && continuation(text[end])) --end;
    text.erase(end);
    changed();
    return true;
}

void InputField::changed() {
    const auto actions = onValueChanged;
    for (const auto& action : actions)
        if (action) world().guard(*this, "value changed", [&] { action(text); });
}

}  // namespace iw
