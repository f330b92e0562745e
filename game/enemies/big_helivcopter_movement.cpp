/*
 * Hands a fixed four-point route to the waypoint base once at creation, then calls that base's
 * follow step on every frame tick.
 */
#include "game/enemies/big_helivcopter_movement.h"

#include <array>

namespace iw {
namespace {
const std::array<glm::vec3, 4> kWaypoints{{
    {-2.26f, 4.21f, 0.0f},
    {-0.7f, 3.08f, 0.0f},
    {1.02f, 3.02f, 0.0f},
    {2.21f, 4.11f, 0.0f},
}};
}  // namespace

BigHelivcopterMovement::BigHelivcopterMovement() : WaypointFlyer(0.01f, 6.0f) {}

void BigHelivcopterMovement::onCreate() { beginRoute(kWaypoints); }

void BigHelivcopterMovement::frameTick() { followWaypoints(); }

}  // namespace iw
