#include "game/enemies/sname_move_controller_two.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/math.h"

namespace iw {
namespace {
const std::array<glm::vec3, 7> kWaypoints{{
    {-3.0f, 5.0f, 0.0f},
    {2.15f, 3.0f, 0.0f},
    {-2.15f, 1.0f, 0.0f},
    {2.15f, -1.0f, 0.0f},
    {-2.15f, -2.5f, 0.0f},
    {2.15f, -4.0f, 0.0f},
    {-2.0f, -10.0f, 0.0f},
}};

// Turns direction `from` towards `to` by at most `maxRadians`, keeping the length of `from`.
glm::vec3 turnTowards(glm::vec3 from, glm::vec3 to, float maxRadians) {
    const float length = glm::length(from);
    if (length < 1e-6f || glm::length(to) < 1e-6f) return from;
    const glm::vec3 a = from / length;
    const glm::vec3 b = glm::normalize(to);
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b * length;
    glm::vec3 axis = glm::cross(a, b);
    if (glm::dot(axis, axis) < 1e-12f)   // opposite directions: any perpendicular axis will do
        axis = glm::cross(a, std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * a * length;
}
}  // namespace

SnameMoveControllerTwo::SnameMoveControllerTwo() : WaypointFlyer(0.01f, 6.0f) {}

void SnameMoveControllerTwo::onCreate() { beginRoute(kWaypoints); }

void SnameMoveControllerTwo::frameTick() {
    followWaypoints();
    // The turn follows the move, and also runs in the tick that only switched waypoints.
    const glm::vec3 toWaypoint = _CurrentWaypoint - transform().position();
    const glm::vec3 forward = turnTowards(transform().forward(), toWaypoint, rotateSpeed * deltaTime());
    transform().setRotation(lookRotation(forward, {0, 1, 0}));
}

glm::vec3 SnameMoveControllerTwo::approach(glm::vec3 from, glm::vec3 to) {
    const float dt = deltaTime();
    return smoothDamp(from, to, velocity, _MovementSpeed * dt, dt);
}

}  // namespace iw
