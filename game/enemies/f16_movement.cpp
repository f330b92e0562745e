/*
 * Hands three fixed points to the shared waypoint flyer at creation, then asks it to advance along
 * them on every frame tick.
 */
#include "game/enemies/f16_movement.h"

#include <array>

namespace iw {
namespace {
const std::array<glm::vec3, 3> kWaypoints{{
    {2.24f, 5.22f, 0.0f},
    {-2.38f, -5.12f, 0.0f},
    {-2.54f, -9.46f, 0.0f},
}};
}  // namespace

F16Movement::F16Movement() : WaypointFlyer(0.01f, 6.0f) {}

void F16Movement::onCreate() { beginRoute(kWaypoints); }

void F16Movement::frameTick() { followWaypoints(); }

}  // namespace iw
