/*
 * Drives the scrolling background through simulated frames and checks where its entity ends up.
 * The movement follows the entity's own backward axis, so rotation decides which world coordinate
 * changes, and falling below a final height puts the entity back where it started. Each test
 * builds its own world, so no position carries over.
 */
#include "game/mission/boss_bg_scroll.h"

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// A power of two, so 32 steps add up to exactly one second in floating point.
constexpr float kDt = 1.0f / 32.0f;

TEST(BossBGScroll, SlidesAlongItsOwnBackwardAxis) {
    QuietWorld w;
    // Tilted so that its local -z points down the screen, as the boss backgrounds are.
    Entity& tilted = w.createEntity("tilted");
    tilted.transform.setPositionAndRotation({1.0f, 10.0f, 2.0f}, euler(-90.0f, 0.0f, 0.0f));
    tilted.add<BossBGScroll>().speed = 2.0f;
    Entity& flat = w.createEntity("flat");
    flat.transform.setPosition({1.0f, 10.0f, 2.0f});
    flat.add<BossBGScroll>().speed = 2.0f;
    w.frames(32, kDt);
    EXPECT_NEAR(tilted.transform.position().y, 8.0f, 1e-4f);
    EXPECT_NEAR(tilted.transform.position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(flat.transform.position().y, 10.0f, 1e-6f);
    EXPECT_NEAR(flat.transform.position().z, 0.0f, 1e-4f);
}

TEST(BossBGScroll, WrapsToItsStartOnTheFirstTickBelowTheFinalPosition) {
    QuietWorld w;
    Entity& bg = w.createEntity("bg");
    // At speed 1 a tick moves 0.03125 down, so 15 ticks reach about -48.979 and the 16th is the
    // first to cross the line.
    const glm::vec3 start{0.5f, -48.51f, 3.0f};
    bg.transform.setPositionAndRotation(start, euler(-90.0f, 0.0f, 0.0f));
    bg.add<BossBGScroll>().speed = 1.0f;
    w.frames(15, kDt);
    const float above = bg.transform.position().y;
    EXPECT_GT(above, -49.0f);
    EXPECT_LT(above, -48.95f);  // still moving, just above the line
    w.frames(1, kDt);            // this tick leaves it at about -49.01
    EXPECT_NEAR(bg.transform.position().x, start.x, 1e-5f);
    EXPECT_NEAR(bg.transform.position().y, start.y, 1e-5f);
    EXPECT_NEAR(bg.transform.position().z, start.z, 1e-5f);
    w.setTimeScale(0.0f);
    w.frames(10, kDt);
    EXPECT_NEAR(bg.transform.position().y, start.y, 1e-5f);
}

}  // namespace
}  // namespace iw::test
