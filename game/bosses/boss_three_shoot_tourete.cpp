#include "game/bosses/boss_three_shoot_tourete.h"

#include "engine/core/world.h"
#include "engine/math/math.h"

namespace iw {

void BossThreeShootTourete::onCreate() {
    currentWaypoint = waypoint1;
    ScheduleNextMove(random().range(minMoveInterval, maxMoveInterval));
}

void BossThreeShootTourete::ScheduleNextMove(float waitTime) { nextMoveTime = float(gameTime()) + waitTime; }

void BossThreeShootTourete::frameTick() {
    if (isWaiting) {
        if (float(gameTime()) >= nextMoveTime) {
            isWaiting = false;   // moving again from the next tick
            ScheduleNextMove(random().range(minMoveInterval, maxMoveInterval));
        }
        return;
    }
    const glm::vec3 before = transform().position();
    const glm::vec3 target = currentWaypoint->transform.position();
    transform().setPosition(moveTowards(before, target, moveSpeed * deltaTime()));
    // Arrival is judged from where the turret stood before this move, so it is seen one tick
    // after landing on the waypoint.
    if (glm::distance(before, target) < arrivalDistance) {
        if (currentWaypoint == waypoint1) {
            currentWaypoint = waypoint2;
            moveSpeed = outwardSpeed;
        } else {
            currentWaypoint = waypoint1;
            moveSpeed = returnSpeed;
        }
        isWaiting = true;
        ScheduleNextMove(random().range(minWaitTimeAtTarget, maxWaitTimeAtTarget));
    }
}

}  // namespace iw
