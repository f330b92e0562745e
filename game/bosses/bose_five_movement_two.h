#pragma once
// Movement of the fifth boss's second stage: waypoints 0..5, speed 2, 3 or 4.

#include "game/bosses/boss_waypoint_flight.h"

namespace iw {

class BoseFiveMovementTwo final : public BossWaypointFlight {
public:
    BoseFiveMovementTwo() : BossWaypointFlight(0, 6, 2, 5) {}
};

}  // namespace iw
