#pragma once
// The first boss's flight: the shared waypoint flight with speeds 2 to 5 and waypoints 0 to 9.

#include "game/bosses/boss_waypoint_flight.h"

namespace iw {

class BossOneMovement final : public BossWaypointFlight {
public:
    BossOneMovement() : BossWaypointFlight(0, 10, 2, 6) {}
};

}  // namespace iw
