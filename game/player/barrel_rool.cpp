#include "game/player/barrel_rool.h"

#include "engine/core/world.h"
#include "engine/render/sprite_animator.h"

namespace iw {

void BarrelRool::onCreate() {
    mAnimator = get<SpriteAnimator>();
    coolDownSeconds = coolDown;
    bindings = KeyBindings::load(world().store());
}

Sequence BarrelRool::EndRoll() {
    co_await wait(kRollSeconds);
    isBarrelRoll = false;
}

// One side's double tap: a first tap opens the window, a second inside it rolls; either way the
// count starts over once the window is spent.
void BarrelRool::countTaps(int& total, const char* rollTrigger) {
    if (total == 1) {
        if (animWait < kTapWindow) animWait += deltaTime();
        if (animWait >= kTapWindow) {
            animWait = 0.0f;
            total = 0;
        }
    } else if (total == 2) {
        if (animWait < kTapWindow) {
            mAnimator->setTrigger(rollTrigger);
            animWait = 0.0f;
            total = 0;
            coolDownSeconds = coolDown;
            thurst->setActive(false);
            isBarrelRoll = true;
        } else {
            animWait = 0.0f;
            total = 0;
        }
    }
}

void BarrelRool::frameTick() {
    // A new ending every tick while rolling, as the ship always did; the first one to end clears it.
    if (isBarrelRoll) start(EndRoll());

    coolDownSeconds -= deltaTime();
    if (coolDownSeconds > 0.0f) return;  // taps during the cool-down are not counted at all

    thurst->setActive(true);
    const Input& input = world().input();

    // Right: the steer-right key (or the right arrow key), or any touch (a touch screen has no other way to roll).
    if (bindings.steerRightPressed(input) || input.pointerWentDown()) rightTotal += 1;
    countTaps(rightTotal, "BRRight");

    // Left: the steer-left key (or the left arrow key) only. The window (animWait) is shared with the right side.
    if (bindings.steerLeftPressed(input)) leftTotal += 1;
    countTaps(leftTotal, "BRLeft");
}

}  // namespace iw
