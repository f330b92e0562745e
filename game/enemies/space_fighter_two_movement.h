#pragma once
// Flies in to a hold point, holds there, then dives straight down.

#include "game/enemies/waypoint_flyer.h"

namespace iw {

class SpaceFighterTwoMovement final : public WaypointFlyer {
public:
    SpaceFighterTwoMovement();

    float newMoveSpeed = 0;          // dive speed, units per second
    float xPos = 0;                  // hold point x
    float yPos = 0;                  // hold point y
    float zPos = 0;                  // hold point z
    float timeToWait = 0;            // seconds between a final-phase tick and its dive step
    bool finalWaipoint = false;      // the hold point was reached
    bool finalWaipointTwo = false;   // the hold has begun; every tick from now schedules a dive step

private:
    void onCreate() override;
    void frameTick() override;

    // One dive step, timeToWait seconds after the tick that started it.
    Sequence delayedStep();

    glm::vec3 _CurrentWaypointTwo{0.0f};     // the hold point
    glm::vec3 _CurrentWaypointThree{0.0f};   // the dive target
};

}  // namespace iw
