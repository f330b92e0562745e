#pragma once
// Movement of the fifth boss's first stage: waypoints 0..2, speed 1 or 2.

#include "game/bosses/boss_waypoint_flight.h"

namespace iw {

class BossFiveMovementOne final : public BossWaypointFlight {
public:
    BossFiveMovementOne() : BossWaypointFlight(0, 3, 1, 3) {}
};

}  // namespace iw
