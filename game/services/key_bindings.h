#pragma once
// The keys the player steers, bombs and pauses with: saved by name, defaults A, D, B and Escape.
// The arrow keys steer as well, unless one of them is bound to another action.

#include <array>
#include <string_view>

#include "engine/input/input.h"
#include "engine/store/saved_store.h"

namespace iw {

enum class BoundAction { SteerLeft, SteerRight, Bomb, Pause };

struct KeyBindings {
    static constexpr std::array<BoundAction, 4> kActions{BoundAction::SteerLeft, BoundAction::SteerRight,
                                                         BoundAction::Bomb, BoundAction::Pause};

    Key steerLeft = Key::A;
    Key steerRight = Key::D;
    Key bomb = Key::B;
    Key pause = Key::Escape;

    // The saved bindings; an absent or unknown name keeps that action's default.
    static KeyBindings load(const SavedStore& store);
    void save(SavedStore& store) const;

    Key& of(BoundAction action);
    Key of(BoundAction action) const;
    // Binds `key` to `action`; an action that had `key` takes over the old key of `action`, so no
    // key ever does two things and no action is left without one.
    void rebind(BoundAction action, Key key);
    // Whether a key may be bound at all: Escape stays the way back and F11 the fullscreen key.
    static bool bindable(Key key);

    bool steerLeftHeld(const Input& input) const;
    bool steerRightHeld(const Input& input) const;
    bool steerLeftPressed(const Input& input) const;
    bool steerRightPressed(const Input& input) const;

    // What a player reads, "STEER LEFT".
    static const char* label(BoundAction action);
    // The saved key that holds an action's binding.
    static std::string_view savedKey(BoundAction action);
};

}  // namespace iw
