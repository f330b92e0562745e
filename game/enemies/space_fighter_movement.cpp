/*
 * Gives the base class a fixed five-point route and supplies the damped step as its approach
 * override.
 */
#include "game/enemies/space_fighter_movement.h"

#include <array>

#include "engine/math/math.h"

namespace iw {
namespace {
const std::array<glm::vec3, 5> kWaypoints{{
    {2.8f, 3.5f, 0.0f},
    {-2.5f, 1.1f, 0.0f},
    {-2.0f, -1.1f, 0.0f},
    {2.8f, -4.5f, 0.0f},
    {3.0f, -8.0f, 0.0f},
}};
}  // namespace

SpaceFighterMovement::SpaceFighterMovement() : WaypointFlyer(0.05f, 3.0f) {}

void SpaceFighterMovement::onCreate() { beginRoute(kWaypoints); }

void SpaceFighterMovement::frameTick() { followWaypoints(); }

glm::vec3 SpaceFighterMovement::approach(glm::vec3 from, glm::vec3 to) {
    const float dt = deltaTime();
    // velocity carries the motion from one tick to the next, so the same field must be passed
    // every time.
    return smoothDamp(from, to, velocity, _MovementSpeed * dt, dt);
}

}  // namespace iw
