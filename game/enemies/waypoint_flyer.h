#pragma once
// Shared by the flyers that visit a constant list of waypoints: reach the current one, then head
// for the next, wrapping to the first after the last.

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class WaypointFlyer : public Component {
public:
    float _MovementSpeed;            // units per second (SpaceFighterMovement: smoothing factor in frame ticks)

protected:
    WaypointFlyer(float waypointDistance, float movementSpeed) : _MovementSpeed(movementSpeed),
                                                                 _WaypointDistance(waypointDistance) {}
    // Fills the list and heads for its first point.
    void beginRoute(std::span<const glm::vec3> waypoints);
    // One tick of the route: a reached waypoint costs the tick without moving.
    void followWaypoints();
    // The move toward the current waypoint; the straight step unless a flyer smooths.
    virtual glm::vec3 approach(glm::vec3 from, glm::vec3 to);

    float _WaypointDistance;         // a waypoint counts as reached closer than this
    std::vector<glm::vec3> _Waypoints;
    int _CurrentWaypointIndex = 0;   // grows past the list; taken modulo its length
    glm::vec3 _CurrentWaypoint{0.0f};
};

}  // namespace iw
