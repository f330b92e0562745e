/*
 * Checks the exact overlap test between circles and boxes, and the size of a turned box's bounds.
 * Small helpers describe a shape by its owner's position, its size, angle and offset; placing it
 * turns that into the world shape the overlap test takes. A table then runs each pair in both
 * orders.
 */
#include "engine/physics/shape_overlap.h"

#include <gtest/gtest.h>

namespace iw {
namespace {

// Holds the arguments of placeShape, so a table row can describe a shape and have it placed only
// when the case runs.
struct Placed {
    ShapeType type;
    float radius = 0.0f;
    glm::vec2 halfExtents{0.0f};
    glm::vec2 offset{0.0f};
    glm::vec2 ownerPosition{0.0f};
    float ownerAngle = 0.0f;

    WorldShape place() const {
        return placeShape(type, radius, halfExtents, offset, ownerPosition, ownerAngle);
    }
};

// The values are filled in by position, so their order must follow the fields of Placed, not the
// parameters here.
Placed circle(glm::vec2 at, float r, float angle = 0.0f, glm::vec2 offset = {}) {
    return {ShapeType::Circle, r, {}, offset, at, angle};
}
Placed box(glm::vec2 at, glm::vec2 half, float angle = 0.0f, glm::vec2 offset = {}) {
    return {ShapeType::Box, 0.0f, half, offset, at, angle};
}

struct OverlapCase {
    const char* name;
    Placed a, b;
    bool overlap;
};

TEST(ShapeOverlap, TableOfShapePairs) {
    const OverlapCase cases[] = {
        {"circles overlapping", circle({0, 0}, 1.0f), circle({1.5f, 0}, 0.6f), true},
        {"circles apart", circle({0, 0}, 1.0f), circle({2.1f, 0}, 1.0f), false},
        {"circles touching count", circle({0, 0}, 1.0f), circle({2.0f, 0}, 1.0f), true},
        {"circle on box edge", box({0, 0}, {1, 1}), circle({1.5f, 0}, 0.6f), true},
        {"circle off box corner, bounds overlap", box({0, 0}, {1, 1}), circle({1.6f, 1.6f}, 0.8f), false},
        {"circle inside box", box({0, 0}, {2, 1}), circle({0.5f, 0.2f}, 0.1f), true},
        {"circle reaches turned box corner", box({0, 0}, {1, 1}, 45.0f), circle({1.6f, 0}, 0.3f), true},
        {"circle misses unturned box", box({0, 0}, {1, 1}), circle({1.6f, 0}, 0.3f), false},
        {"turned box corner into box", box({0, 0}, {1, 1}), box({2.3f, 0}, {1, 1}, 45.0f), true},
        {"turned box corner short of box", box({0, 0}, {1, 1}), box({2.5f, 0}, {1, 1}, 45.0f), false},
        {"turned boxes separated on diagonal, bounds overlap", box({0, 0}, {1, 1}, 45.0f),
         box({1.6f, 1.6f}, {1, 1}, 45.0f), false},
        {"turned boxes overlapping on diagonal", box({0, 0}, {1, 1}, 45.0f), box({1.3f, 1.3f}, {1, 1}, 45.0f),
         true},
        {"thin boxes crossing off centre", box({0, 0}, {3, 0.1f}, 30.0f), box({1, 0.577f}, {3, 0.1f}, -60.0f),
         true},
        {"parallel thin boxes apart, bounds overlap", box({0, 0}, {3, 0.1f}, 30.0f),
         box({0, 0.5f}, {3, 0.1f}, 30.0f), false},
        {"offset turns with owner", circle({0, 0}, 0.2f, 90.0f, {1, 0}), circle({0, 1}, 0.1f), true},
        {"offset not left unturned", circle({0, 0}, 0.2f, 90.0f, {1, 0}), circle({1, 0}, 0.1f), false},
        {"box offset turns with owner", box({5, 5}, {0.5f, 0.1f}, 180.0f, {2, 0}), circle({3, 5}, 0.05f),
         true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(shapesOverlap(c.a.place(), c.b.place()), c.overlap) << c.name;
        // The answer must not depend on which shape comes first, which matters most for a circle
        // against a box.
        EXPECT_EQ(shapesOverlap(c.b.place(), c.a.place()), c.overlap) << c.name << " (swapped)";
    }
}

TEST(ShapeOverlap, TurnedBoxBoundsCoverItsCorners) {
    const WorldShape s = box({0, 0}, {2, 1}, 30.0f).place();
    // Half the width and height, about 2.232 by 1.866 here, measured from the centre.
    const glm::vec2 half = boundsHalfSize(s);
    // corner (2, 1) turned by 30 degrees: x = 2cos30 + 1sin30, y = 2sin30 + 1cos30
    EXPECT_NEAR(half.x, 2.0f * 0.8660254f + 0.5f, 1e-5f);
    EXPECT_NEAR(half.y, 1.0f + 0.8660254f, 1e-5f);
}

}  // namespace
}  // namespace iw
