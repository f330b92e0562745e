/*
 * Turns held arrows or bound keys into sideways steps and a bank of the ship model. The pointer
 * handlers, also registered as named operations, only set flags and toggle the arrow images.
 * physicsTick then combines those flags with the keys, moves, banks and clamps, so a press takes
 * effect on the next physics tick.
 */
#include "game/player/new_player_movement.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "game/player/health_manager.h"
#include "game/services/key_bindings.h"

namespace iw {

NewPlayerMovement::NewPlayerMovement() {
    defineOperation("MoveLeft", [this] { MoveLeft(); });
    defineOperation("MoveRight", [this] { MoveRight(); });
    defineOperation("MoveLeftStop", [this] { MoveLeftStop(); });
    defineOperation("MoveRightStop", [this] { MoveRightStop(); });
}

void NewPlayerMovement::MoveLeft() {
    moveLeftTrue = true;
    arrowLeft->setActive(false);
}

void NewPlayerMovement::MoveRight() {
    moveRightTrue = true;
    arrowRight->setActive(false);
}

void NewPlayerMovement::MoveLeftStop() {
    arrowLeft->setActive(true);
    moveLeftTrue = false;
}

void NewPlayerMovement::MoveRightStop() {
    arrowRight->setActive(true);
    moveRightTrue = false;
}

void NewPlayerMovement::onCreate() {
    healthManager = get<HealthManager>();
    bindings = KeyBindings::load(world().store());
    moveRightTrue = false;
    moveLeftTrue = false;
    arrowRight->setActive(true);
    arrowLeft->setActive(true);
}

void NewPlayerMovement::clampTo(float maxX) {
    const glm::vec3 p = transform().position();
    transform().setPosition({std::clamp(p.x, -maxX, maxX), std::clamp(p.y, -kMaxY, kMaxY), 0.0f});
}

void NewPlayerMovement::physicsTick() {
    clampTo(kWideMaxX);
    // Returning here leaves the bank and the arrow flags as they are, so an arrow still held
    // steers again once respawning ends.
    if (healthManager->respawning) return;

    const Input& input = world().input();
    const float step = speed * fixedDeltaTime();
    // Both arrows held: the first tick moves neither way and clears the right flag, so left wins after.
    if (bindings.steerRightHeld(input) || moveRightTrue) {
        transform().translate({step, 0.0f, 0.0f}, Space::World);
        if (moveLeftTrue) moveRightTrue = false;
    }
    if (bindings.steerLeftHeld(input) || moveLeftTrue) {
        transform().translate({-step, 0.0f, 0.0f}, Space::World);
        if (moveRightTrue) moveLeftTrue = false;
    }

    // Read again because the steps above may have cleared a flag; if both are still true, the left
    // bank is set last and wins.
    const bool right = bindings.steerRightHeld(input) || moveRightTrue;
    const bool left = bindings.steerLeftHeld(input) || moveLeftTrue;
    if (right || left) {
        if (right) rb->transform.setRotation(euler(0.0f, -tiltAngle, 0.0f));
        if (left) rb->transform.setRotation(euler(0.0f, tiltAngle, 0.0f));
    } else {
        rb->transform.setRotation(glm::quat(1, 0, 0, 0));
    }

    // A ship at 2.15 that steps right by 0.1 ends back at 2.15, inside the wider 2.4.
    clampTo(kMaxX);
}

}  // namespace iw
