#include "game/bosses/move_boss_three_tourette.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace iw {

void MoveBossThreeTourette::onCreate() {
    initialWaitTime = random().range(minMoveInterval, maxMoveInterval);
    nextMoveTime = float(gameTime()) + initialWaitTime;
}

void MoveBossThreeTourette::ScheduleNextMove(float waitTime) { nextMoveTime = float(gameTime()) + waitTime; }

void MoveBossThreeTourette::ScheduleWait() { nextMoveTime = float(gameTime()) + waitTimeAtTarget; }

void MoveBossThreeTourette::frameTick() {
    if (isWaiting) {
        elapsedTime += deltaTime();
        if (elapsedTime >= waitTimeAtTarget) {
            elapsedTime = 0.0f;
            isWaiting = false;
            ScheduleNextMove(random().range(minMoveInterval, maxMoveInterval));
        }
        return;
    }
    // A zero sway duration gets an instant sway rather than a NaN position (0 / 0). A negative one
    // (intervals given the wrong way round) is clamped like any other: t stays at 0, so the turret
    // holds at the start of its sway.
    const float duration = maxMoveInterval - minMoveInterval;
    const float t = duration != 0.0f ? std::clamp(elapsedTime / duration, 0.0f, 1.0f) : 1.0f;
    const float from = isMovingTowards1 ? targetXPosition2 : targetXPosition1;
    const float to = isMovingTowards1 ? targetXPosition1 : targetXPosition2;
    glm::vec3 position = transform().position();
    position.x = std::lerp(from, to, t);   // exactly `to` at t = 1
    transform().setPosition(position);
    elapsedTime += deltaTime();
    if (t == 1.0f) {
        elapsedTime = 0.0f;
        isWaiting = true;
        waitTimeAtTarget = random().range(minWaitTimeAtTarget, maxWaitTimeAtTarget);
        ScheduleWait();
        isMovingTowards1 = !isMovingTowards1;
    }
}

}  // namespace iw
