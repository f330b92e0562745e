#pragma once
// One route of a route follower: four control points of a cubic Bézier curve, with the drawing the
// scene editor shows for it (nothing of it runs in play).

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

// The point at t of the cubic Bézier curve through P0..P3, in the z = 0 plane. t is not clamped:
// past 1 the curve carries on beyond P3.
glm::vec3 bezierPoint(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t);

// What the editor draws for a route: spheres along the curve and the two handle lines.
struct RouteGizmos {
    std::vector<glm::vec3> spheres;                 // centres, at t = 0, 0.05, 0.10 ... while t <= 1
    float sphereRadius = 0.25f;                     // world units
    std::array<std::array<glm::vec3, 2>, 2> lines;  // P0 to P1, then P2 to P3
};

class Route final : public Component {
public:
    std::array<Handle<Entity>, 4> controlPoints;    // the markers of P0, P1, P2, P3

    // The editor's drawing from the markers' current positions.
    RouteGizmos drawGizmos();

private:
    glm::vec2 gizmosPosition{0.0f};                 // the sphere being placed
};

}  // namespace iw
