/*
 * Turns queued input events into per-frame state. Events wait in a queue until sample() replays
 * them in order, updating the held flags, which last across frames, and the edge flags, which last
 * until the next sample. The name lookups share one table indexed by the enum's numbers.
 */
#include "engine/input/input.h"

namespace iw {

namespace {

// In the enum's order.
constexpr std::array<std::string_view, std::size_t(Key::Count)> kKeyNames{
    "A", "B", "D", "S", "W", "Space", "Escape", "Return", "Left", "Right", "Up", "Down", "F11",
    "C", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "T", "U", "V", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Tab", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
};

}  // namespace

std::string keyName(Key k) {
    const std::size_t i = std::size_t(k);
    // Key::Count has no table entry and gives an empty string.
    return i < kKeyNames.size() ? std::string(kKeyNames[i]) : std::string();
}

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return Key(i);
    return std::nullopt;
}

void Input::sample() {
    down.fill(false);
    up.fill(false);
    pointerDownNow = pointerUpNow = false;
    for (const InputEvent& e : queued) {
        switch (e.type) {
            case InputEvent::Type::KeyDown:
                // Only a change of state makes an edge, so repeated KeyDowns report one press. A
                // press and release in one batch leave both edges set with held false.
                if (!held[index(e.key)]) down[index(e.key)] = true;
                held[index(e.key)] = true;
                break;
            case InputEvent::Type::KeyUp:
                if (held[index(e.key)]) up[index(e.key)] = true;
                held[index(e.key)] = false;
                break;
            case InputEvent::Type::PointerDown:
                if (!pointerIsHeld) pointerDownNow = true;
                pointerIsHeld = true;
                pointerAt = e.screen;
                break;
            case InputEvent::Type::PointerUp:
                if (pointerIsHeld) pointerUpNow = true;
                pointerIsHeld = false;
                pointerAt = e.screen;
                break;
            case InputEvent::Type::PointerMove: pointerAt = e.screen; break;
        }
    }
    queued.clear();
}

// Drops pending events and held keys without reporting releases; the pointer keeps its last
// position.
void Input::clear() {
    queued.clear();
    held.fill(false);
    down.fill(false);
    up.fill(false);
    pointerIsHeld = pointerDownNow = pointerUpNow = false;
}

}  // namespace iw
