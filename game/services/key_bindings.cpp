/*
 * Maps each action to one key, reads and writes that map as key names, and answers whether the
 * player is steering. Loading and rebinding both keep the four keys distinct, the first by falling
 * back to the defaults and the second by swapping. The steering queries add the arrow keys on top
 * of the map, without storing them in it.
 */
#include "game/services/key_bindings.h"

#include "game/services/saved_keys.h"

namespace iw {

std::string_view KeyBindings::savedKey(BoundAction action) {
    switch (action) {
        case BoundAction::SteerLeft: return keys::KeySteerLeft;
        case BoundAction::SteerRight: return keys::KeySteerRight;
        case BoundAction::Bomb: return keys::KeyBomb;
        case BoundAction::Pause: return keys::KeyPause;
    }
    return keys::KeyPause;
}

// One clash discards the whole set, not just the pair. If SteerLeft is saved as B and Bomb is
// absent, Bomb's default B collides with it, and all four actions return to their defaults.
KeyBindings KeyBindings::load(const SavedStore& store) {
    KeyBindings b;
    for (BoundAction action : kActions)
        if (auto key = keyFromName(store.getString(savedKey(action)))) b.of(action) = *key;
    // A save edited by hand could give one key two actions; the defaults then stand.
    for (BoundAction x : kActions)
        for (BoundAction y : kActions)
            if (x != y && b.of(x) == b.of(y)) return KeyBindings{};
    return b;
}

void KeyBindings::save(SavedStore& store) const {
    for (BoundAction action : kActions) store.setString(savedKey(action), keyName(of(action)));
}

Key& KeyBindings::of(BoundAction action) {
    switch (action) {
        case BoundAction::SteerLeft: return steerLeft;
        case BoundAction::SteerRight: return steerRight;
        case BoundAction::Bomb: return bomb;
        case BoundAction::Pause: return pause;
    }
    return pause;
}

// The cast lets both overloads share one switch; the key is only read and returned by value.
Key KeyBindings::of(BoundAction action) const { return const_cast<KeyBindings&>(*this).of(action); }

void KeyBindings::rebind(BoundAction action, Key key) {
    // Kept before anything is overwritten, since the other action needs it. From the defaults,
    // binding Bomb to A gives SteerLeft the old B.
    const Key old = of(action);
    for (BoundAction other : kActions)
        if (other != action && of(other) == key) of(other) = old;
    of(action) = key;
}

// Key::Count is the number of keys, not a key. Escape is refused as a new choice although it is
// the default for Pause, and rebind does not make this check itself.
bool KeyBindings::bindable(Key key) { return key != Key::Count && key != Key::F11 && key != Key::Escape; }

namespace {

// An arrow key steers too unless the player gave it to another action.
bool arrowFree(const KeyBindings& b, Key arrow) {
    // The steering actions count too: with Left bound to SteerRight, that arrow steers right only.
    // Bound to SteerLeft it is not free either, but the action's own key already covers it.
    for (BoundAction action : KeyBindings::kActions)
        if (b.of(action) == arrow) return false;
    return true;
}

}  // namespace

bool KeyBindings::steerLeftHeld(const Input& input) const {
    return input.key(steerLeft) || (arrowFree(*this, Key::Left) && input.key(Key::Left));
}

// If Right is bound to Bomb, say, only the key of SteerRight steers right.
bool KeyBindings::steerRightHeld(const Input& input) const {
    return input.key(steerRight) || (arrowFree(*this, Key::Right) && input.key(Key::Right));
}

bool KeyBindings::steerLeftPressed(const Input& input) const {
    return input.keyDown(steerLeft) || (arrowFree(*this, Key::Left) && input.keyDown(Key::Left));
}

bool KeyBindings::steerRightPressed(const Input& input) const {
    return input.keyDown(steerRight) || (arrowFree(*this, Key::Right) && input.keyDown(Key::Right));
}

const char* KeyBindings::label(BoundAction action) {
    switch (action) {
        case BoundAction::SteerLeft: return "STEER LEFT";
        case BoundAction::SteerRight: return "STEER RIGHT";
        case BoundAction::Bomb: return "BOMB";
        case BoundAction::Pause: return "PAUSE";
    }
    return "";
}

}  // namespace iw
