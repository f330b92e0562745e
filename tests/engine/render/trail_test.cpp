#include "engine/render/trail.h"

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

struct TrailTest : ::testing::Test {
    QuietWorld world;
    Entity& ship = world.createEntity("ship");
    Trail& trail = ship.add<Trail>();
    // One frame of 0.1 s after moving the entity to y.
    void frameAt(float y) {
        ship.transform.setPosition({0, y, 0});
        world.frames(1, 0.1f);
    }
};

TEST_F(TrailTest, PointsAreAddedAsTheEntityMovesAndExpireAfterTheirTime) {
    trail.time = 0.25f;
    trail.minVertexDistance = 0.5f;
    frameAt(0);     // first point
    frameAt(0.2f);  // too close to the last
    frameAt(1.0f);
    EXPECT_EQ(trail.pointCount(), 2);
    EXPECT_EQ(trail.points().back(), glm::vec3(0, 1, 0));
    frameAt(2.0f);  // the first point is 0.3 s old now
    ASSERT_EQ(trail.pointCount(), 2);
    EXPECT_EQ(trail.points().front(), glm::vec3(0, 1, 0));
    trail.emitting = false;
    world.frames(4, 0.1f);
    EXPECT_EQ(trail.pointCount(), 0);
}

TEST_F(TrailTest, ReplacedPointsKeepTheirAgeAndTheCapDropsTheOldest) {
    trail.emitting = false;
    trail.time = 0.25f;
    trail.addPoint({5, 0, 0});
    world.frames(2, 0.1f);
    trail.setPoints({{0, 0, 0}, {0, 1, 0}});  // index 0 is 0.2 s old, index 1 new
    world.frames(1, 0.1f);
    ASSERT_EQ(trail.pointCount(), 1);
    EXPECT_EQ(trail.points()[0], glm::vec3(0, 1, 0));

    trail.maxPoints = 2;
    trail.addPoint({0, 2, 0});
    trail.addPoint({0, 3, 0});
    ASSERT_EQ(trail.pointCount(), 2);
    EXPECT_EQ(trail.points()[0], glm::vec3(0, 2, 0));
    trail.clear();
    EXPECT_EQ(trail.pointCount(), 0);
}

}  // namespace
}  // namespace iw::test
