#pragma once
// Movement of the fifth boss's third stage: waypoints 0..9, speed 3 to 6.

#include "game/bosses/boss_waypoint_flight.h"

namespace iw {

class BossFiveMovementThree final : public BossWaypointFlight {
public:
    BossFiveMovementThree() : BossWaypointFlight(0, 10, 3, 7) {}
};

}  // namespace iw
