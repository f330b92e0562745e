#pragma once
// The way back, in one place for every screen: the back key presses the topmost back button that
// shows (BackButton); with none showing, in a running mission it pauses. The player's pause key, if
// it is another key, pauses and resumes a mission the same way. Every scene's canvas carries one.

#include "engine/core/component.h"
#include "engine/input/input.h"

namespace iw {

// The key that goes back (and pauses a running mission). A front end that has another way back,
// such as a pad's button, presses this key, or calls pressBack.
inline constexpr Key kBackKey = Key::Escape;

class BackKey final : public Component {
private:
    void onCreate() override;
    void frameTick() override;

    Key pauseKey = kBackKey;   // the player's pause binding, read at creation
};

// What the back key does: presses the topmost back button that is on screen and acts, or, with
// none, pauses a running mission. Returns whether anything happened.
bool pressBack(World& world);

}  // namespace iw
