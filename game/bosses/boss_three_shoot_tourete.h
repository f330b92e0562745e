#pragma once
// A turret travelling between two waypoints, waiting a random time at each; the leg out to
// waypoint2 runs at 5 units per second, the leg back to waypoint1 at 3 (the first leg at the
// scene's speed).

#include "engine/core/component.h"

namespace iw {

class BossThreeShootTourete final : public Component {
public:
    Handle<Entity> waypoint1;            // one end of the path (visited first)
    Handle<Entity> waypoint2;            // the other end
    float moveSpeed = 3.0f;              // current speed, units per second
    float minMoveInterval = 2.0f;        // bounds of the draw made when a pause ends (not read afterwards)
    float maxMoveInterval = 5.0f;
    float minWaitTimeAtTarget = 2.0f;    // shortest pause at a waypoint
    float maxWaitTimeAtTarget = 5.0f;    // longest pause at a waypoint

    static constexpr float arrivalDistance = 0.01f;   // a waypoint counts as reached closer than this
    static constexpr float outwardSpeed = 5.0f;        // speed of the leg to waypoint2
    static constexpr float returnSpeed = 3.0f;         // speed of the leg to waypoint1

    // nextMoveTime := now + waitTime.
    void ScheduleNextMove(float waitTime);

private:
    void onCreate() override;
    void frameTick() override;

    Handle<Entity> currentWaypoint;   // the waypoint being approached
    float nextMoveTime = 0.0f;        // clock time at which the current pause ends
    float elapsedTime = 0.0f;         // not used
    bool isWaiting = false;           // true during a pause
};

}  // namespace iw
