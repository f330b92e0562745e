#pragma once
// World-space collider shapes and the exact overlap tests between them (circle, rotated box).

#include <cstdint>
#include <glm/vec2.hpp>

namespace iw {

enum class ShapeType : uint8_t { Circle, Box };

// A collider's shape placed in the world for one step.
struct WorldShape {
    ShapeType type = ShapeType::Circle;
    glm::vec2 center{0.0f};       // world units
    float radius = 0.0f;          // circle only
    glm::vec2 halfExtents{0.0f};  // box only, along its own axes
    glm::vec2 axis{1.0f, 0.0f};   // box only: its local +x in world space (cos, sin of its angle)
};

// (cos, sin) of an angle in degrees; exact for 0 so unrotated owners stay exact and skip the trig.
glm::vec2 unitFromDegrees(float degrees);

// Places a shape whose owner stands at ownerPosition turned by ownerAngle degrees; the offset is in the
// owner's own axes, and a box turns with its owner.
inline WorldShape placeShape(ShapeType type, float radius, glm::vec2 halfExtents, glm::vec2 offset,
                             glm::vec2 ownerPosition, float ownerAngle) {
    WorldShape s;
    s.type = type;
    s.radius = radius;
    s.halfExtents = halfExtents;
    s.center = ownerPosition;
    // Circles without an offset, the common case, need no trig at all.
    if (type == ShapeType::Box || offset.x != 0.0f || offset.y != 0.0f) {
        s.axis = unitFromDegrees(ownerAngle);
        s.center +=
            glm::vec2(offset.x * s.axis.x - offset.y * s.axis.y, offset.x * s.axis.y + offset.y * s.axis.x);
    }
    return s;
}

// Half size of the shape's axis-aligned bounds.
inline glm::vec2 boundsHalfSize(const WorldShape& shape) {
    if (shape.type == ShapeType::Circle) return {shape.radius, shape.radius};
    const float c = shape.axis.x < 0.0f ? -shape.axis.x : shape.axis.x;
    const float s = shape.axis.y < 0.0f ? -shape.axis.y : shape.axis.y;
    return {c * shape.halfExtents.x + s * shape.halfExtents.y,
            s * shape.halfExtents.x + c * shape.halfExtents.y};
}

// Any pair with at least one box.
bool boxShapesOverlap(const WorldShape& a, const WorldShape& b);

// Closed shapes: touching boundaries count as overlapping.
inline bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.type == ShapeType::Circle && b.type == ShapeType::Circle) {
        const float dx = b.center.x - a.center.x, dy = b.center.y - a.center.y, r = a.radius + b.radius;
        return dx * dx + dy * dy <= r * r;
    }
    return boxShapesOverlap(a, b);
}

}  // namespace iw
