#pragma once
// Circles through ten points for a while, then leaves downward to an exit point.

#include "game/enemies/waypoint_flyer.h"

namespace iw {

class SmallHElicopterMovement final : public WaypointFlyer {
public:
    SmallHElicopterMovement();

    float timeToFlyAway = 15;        // seconds of circling before leaving

private:
    void onCreate() override;
    void frameTick() override;

    glm::vec3 _CurrentWaypointTwo{0.0f};   // the exit point
    float flyAwayTime = 0;                 // seconds of circling left
};

}  // namespace iw
