/*
 * Draws a countdown at creation, runs it down tick by tick, then moves the invader along its own
 * axis.
 */
#include "game/enemies/space_invader_movement.h"

#include "engine/core/random.h"

namespace iw {

void SpaceInvaderMovement::onCreate() {
    moveSpeed = random().range(4, 12);   // whole seconds, 4 to 11
    moveSpeedTime = float(moveSpeed);
    thurstParticle->setActive(false);
}

void SpaceInvaderMovement::frameTick() {
    if (moveSpeedTime < 0.0f)
        transform().translate(glm::vec3(0.0f, -speed * deltaTime(), 0.0f), Space::Self);
    else
        moveSpeedTime -= deltaTime();
    // Stays lit during the dive, as the countdown stops below 0.
    thurstParticle->setActive(moveSpeedTime < 0.8f);
}

}  // namespace iw
