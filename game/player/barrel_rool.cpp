#include "game/player/barrel_rool.h"

#include "engine/core/world.h"
#include "engine/render/sprite_animator.h"

namespace iw {

void BarrelRool::onCreate() {
    mAnimator = get<SpriteAnimator>();
    coolDownSeconds = coolDown;
}

Sequence BarrelRool::EndRoll() {
    co_await wait(kRollSeconds);
    isBarrelRoll = false;
}

void BarrelRool::frameTick() {
    // A new ending every tick while rolling, as the ship always did; the first one to end clears it.
    if (isBarrelRoll) start(EndRoll());

    coolDownSeconds -= deltaTime();
    if (coolDownSeconds > 0.0f) return;  // taps during the cool-down are not counted at all

    thurst->setActive(true);
    const Input& input = world().input();

    // Right: key D (or the right arrow key), or any touch (a touch screen has no other way to roll).
    if (input.keyDown(Key::D) || input.keyDown(Key::Right) || input.pointerWentDown()) rightTotal += 1;
    if (rightTotal == 1) {
        if (animWait < kTapWindow) animWait += deltaTime();
        if (animWait >= kTapWindow) {
            animWait = 0.0f;
            rightTotal = 0;
        }
    } else if (rightTotal == 2) {
        if (animWait < kTapWindow) {
            mAnimator->setTrigger("BRRight");
            animWait = 0.0f;
            rightTotal = 0;
            coolDownSeconds = coolDown;
            thurst->setActive(false);
            isBarrelRoll = true;
        } else {
            animWait = 0.0f;
            rightTotal = 0;
        }
    }

    // Left: key A (or the left arrow key) only. The window (animWait) is shared with the right side.
    if (input.keyDown(Key::A) || input.keyDown(Key::Left)) leftTotal += 1;
    if (leftTotal == 1) {
        if (animWait < kTapWindow) animWait += deltaTime();
        if (animWait >= kTapWindow) {
            animWait = 0.0f;
            leftTotal = 0;
        }
    } else if (leftTotal == 2) {
        if (animWait < kTapWindow) {
            mAnimator->setTrigger("BRLeft");
            animWait = 0.0f;
            leftTotal = 0;
            coolDownSeconds = coolDown;
            thurst->setActive(false);
            isBarrelRoll = true;
        } else {
            animWait = 0.0f;
            leftTotal = 0;
        }
    }
}

}  // namespace iw
