#include "game/enemies/ranged_enemy_movement.h"

#include "engine/math/math.h"

namespace iw {

void RangedEnemyMovement::onCreate() {
    flyAwayTime = timeToFlyAway;
    exhaustLeft->setActive(false);
    exhaustRight->setActive(false);
    exhaustCenterDown->setActive(false);
}

void RangedEnemyMovement::frameTick() {
    if (Entity* player = findTagged("Player")) {
        target = player;
        const float px = player->transform.position().x;
        if (flyAwayTime > 0.0f) {
            // It sits opposite the player: right while the player is central, centre while the
            // player is far left, left while the player is far right; in between it holds still.
            if (px <= -1.8f) {
                stepTowards(_CurrentWaypointThree);
                sideFlames(true, false);
            } else if (px >= 1.8f) {
                stepTowards(_CurrentWaypointTwo);
                sideFlames(false, true);
            } else if (px >= -0.6f && px <= 0.6f) {
                stepTowards(_CurrentWaypoint);
                sideFlames(true, false);
            }
            flyAwayTime -= deltaTime();
        } else if (flyAwayTime < 0.0f) {
            stepTowards(_CurrentWaypointFour);
            sideFlames(false, false);
            exhaustCenter->setActive(false);
            exhaustCenterDown->setActive(true);
        }
    } else {
        // Without a player it waits in the centre and keeps its hover time.
        stepTowards(_CurrentWaypointThree);
    }
    // No sideways movement since the last frame: no side flames.
    if (transform().position().x == oldPosition) sideFlames(false, false);
}

void RangedEnemyMovement::lateTick() { oldPosition = transform().position().x; }

void RangedEnemyMovement::stepTowards(glm::vec3 point) {
    transform().setPosition(moveTowards(transform().position(), point, _MovementSpeed * deltaTime()));
}

void RangedEnemyMovement::sideFlames(bool left, bool right) {
    exhaustLeft->setActive(left);
    exhaustRight->setActive(right);
}

}  // namespace iw
