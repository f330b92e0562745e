/*
 * Follows a ten-point route while its hover time lasts, then heads straight for an exit point
 * below. The timer must be loaded at creation, because each tick picks its phase from the sign of
 * flyAwayTime alone.
 */
#include "game/enemies/small_h_elicopter_movement.h"

#include <array>

#include "engine/math/math.h"

namespace iw {
namespace {
const std::array<glm::vec3, 10> kWaypoints{{
    {-1.77f, 2.25f, 0.0f},
    {-2.62f, 1.0f, 0.0f},
    {-1.6f, -0.16f, 0.0f},
    {-0.68f, 0.2f, 0.0f},
    {0.02f, 0.79f, 0.0f},
    {0.79f, 0.16f, 0.0f},
    {1.89f, -0.43f, 0.0f},
    {2.44f, 0.71f, 0.0f},
    {1.71f, 2.44f, 0.0f},
    {0.05f, 1.7f, 0.0f},
}};
const glm::vec3 kExit{1.0f, -8.0f, 0.0f};
}  // namespace

SmallHElicopterMovement::SmallHElicopterMovement() : WaypointFlyer(0.01f, 6.0f) {}

void SmallHElicopterMovement::onCreate() {
    flyAwayTime = timeToFlyAway;
    beginRoute(kWaypoints);
    _CurrentWaypointTwo = kExit;
}

void SmallHElicopterMovement::frameTick() {
    // Exactly 0 left (a scene value of 0) is neither circling nor leaving: it hovers.
    if (flyAwayTime > 0) {
        followWaypoints();
        // With 0.01 s left, a 0.016 s frame leaves -0.006, so the next tick starts the exit.
        // Nothing counts after that, so the exit phase lasts.
        flyAwayTime -= deltaTime();
    } else if (flyAwayTime < 0) {
        transform().setPosition(moveTowards(transform().position(), _CurrentWaypointTwo, _MovementSpeed * deltaTime()));
    }
}

}  // namespace iw
