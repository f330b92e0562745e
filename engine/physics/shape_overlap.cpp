/*
 * Decides overlap for pairs with at least one box; the header handles two circles inline. The box
 * axis is already a unit vector, so each test needs only dot products and no trigonometry.
 */
#include "engine/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace iw {

namespace {

float dot(glm::vec2 a, glm::vec2 b) {
    return a.x * b.x + a.y * b.y;
}
glm::vec2 perp(glm::vec2 v) {
    return {-v.y, v.x};
}

bool circleBox(const WorldShape& circle, const WorldShape& box) {
    const glm::vec2 d = circle.center - box.center;
    const glm::vec2 local{dot(d, box.axis), dot(d, perp(box.axis))};
    // With half extents (2, 1) and a local centre of (3, 2), the closest point is (2, 1) and the
    // gap (1, 1); radius 1.5 overlaps, since 2 <= 2.25. A centre inside the box gives a zero gap.
    const glm::vec2 closest{std::clamp(local.x, -box.halfExtents.x, box.halfExtents.x),
                            std::clamp(local.y, -box.halfExtents.y, box.halfExtents.y)};
    const glm::vec2 gap = local - closest;
    return dot(gap, gap) <= circle.radius * circle.radius;
}

// Radius of a box projected on a unit axis.
float projectedRadius(const WorldShape& box, glm::vec2 axis) {
    return box.halfExtents.x * std::abs(dot(box.axis, axis)) +
           box.halfExtents.y * std::abs(dot(perp(box.axis), axis));
}

// Separating axis test over the two face normals of each box.
bool boxBox(const WorldShape& a, const WorldShape& b) {
    const glm::vec2 d = b.center - a.center;
    const glm::vec2 axes[4] = {a.axis, perp(a.axis), b.axis, perp(b.axis)};
    for (const glm::vec2 axis : axes) {
        // One axis with a gap proves separation; the strict comparison lets touching boxes count
        // as overlapping.
        if (std::abs(dot(d, axis)) > projectedRadius(a, axis) + projectedRadius(b, axis)) return false;
    }
    return true;
}

}  // namespace

glm::vec2 unitFromDegrees(float degrees) {
    if (degrees == 0.0f) return {1.0f, 0.0f};
    const float r = degrees * (std::numbers::pi_v<float> / 180.0f);
    return {std::cos(r), std::sin(r)};
}

bool boxShapesOverlap(const WorldShape& a, const WorldShape& b) {
    // If a is a circle, b must be a box, as its axis and half extents are read unchecked.
    if (a.type == ShapeType::Circle) return circleBox(a, b);
    return b.type == ShapeType::Circle ? circleBox(b, a) : boxBox(a, b);
}

}  // namespace iw
