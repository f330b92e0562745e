#pragma once
// Slow sideways sway of a turret between two world x positions, pausing a random time at each end.
// The sway writes x absolutely, so it overrides any other sideways motion of the turret.

#include "engine/core/component.h"

namespace iw {

class MoveBossThreeTourette final : public Component {
public:
    float minMoveInterval = 2.0f;        // with maxMoveInterval: the sway lasts their difference
    float maxMoveInterval = 5.0f;        // must be above minMoveInterval
    float minWaitTimeAtTarget = 2.0f;    // shortest pause at an end
    float maxWaitTimeAtTarget = 5.0f;    // longest pause at an end
    float targetXPosition1 = 0.4f;       // world x of end 1
    float targetXPosition2 = -0.15f;     // world x of end 2

    // nextMoveTime := now + waitTime.
    void ScheduleNextMove(float waitTime);
    // nextMoveTime := now + waitTimeAtTarget.
    void ScheduleWait();

private:
    void onCreate() override;
    void frameTick() override;

    float nextMoveTime = 0.0f;       // written, not read
    float elapsedTime = 0.0f;        // time spent in the current sway or pause
    bool isWaiting = false;          // true during a pause
    bool isMovingTowards1 = true;    // direction of the current sway
    float initialWaitTime = 0.0f;    // written at creation, not read
    float waitTimeAtTarget = 0.0f;   // length of the current pause
};

}  // namespace iw
