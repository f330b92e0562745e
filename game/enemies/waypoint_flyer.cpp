/*
 * Steers a flyer round a closed loop of points; beginRoute has to run before followWaypoints,
 * which divides by the list's length.
 */
#include "game/enemies/waypoint_flyer.h"

#include <algorithm>

#include "engine/math/math.h"

namespace iw {

void WaypointFlyer::beginRoute(std::span<const glm::vec3> waypoints) {
    _Waypoints.assign(waypoints.begin(), waypoints.end());
    _CurrentWaypointIndex = 0;
    // The list must not be empty, because front() needs an element.
    _CurrentWaypoint = _Waypoints.front();
}

void WaypointFlyer::followWaypoints() {
    const glm::vec3 here = transform().position();
    if (glm::distance(here, _CurrentWaypoint) < _WaypointDistance) {
        _CurrentWaypointIndex = std::max(_CurrentWaypointIndex + 1, 0);
        // With 3 waypoints, index 3 gives 3 % 3 = 0, the first point again.
        _CurrentWaypoint = _Waypoints[std::size_t(_CurrentWaypointIndex) % _Waypoints.size()];
        return;
    }
    transform().setPosition(approach(here, _CurrentWaypoint));
}

glm::vec3 WaypointFlyer::approach(glm::vec3 from, glm::vec3 to) {
    return moveTowards(from, to, _MovementSpeed * deltaTime());
}

}  // namespace iw
