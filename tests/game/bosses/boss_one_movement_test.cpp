/*
 * Flies a seeded boss between waypoints and checks its creation jump, its steps and its draws.
 * BossFlight builds the world, and tests can read the drawn index and speed straight after
 * construction, because the creation step has run by the time the build scope closes. They then
 * step frames and compare neighbouring entries of the flight log: the index and speed in one entry
 * govern the move to the next. The later tests change the draw range to reach indices that name no
 * waypoint.
 */
#include "game/bosses/boss_one_movement.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/bosses/flight_log.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

struct BossFlight {
    QuietWorld w;
    std::vector<glm::vec3> points;
    Entity* boss = nullptr;
    BossOneMovement* movement = nullptr;
    FlightLog* log = nullptr;

    // indexMin and indexMax set the waypoint draw; -1 keeps the defaults.
    BossFlight(std::vector<glm::vec3> at, unsigned long long seed, int indexMin = -1, int indexMax = -1) : points(at) {
        // Seeding comes before the build because the creation step already draws; seeded later,
        // the first waypoint and speed would not follow from the seed.
        w.random().seed(seed);
        World::BuildScope build(w);
        boss = &w.createEntity("Boss");
        // Away from the waypoints the tests use, in z as well, so a jump onto one, or its absence,
        // shows in the position.
        boss->transform.setPosition({7.0f, 7.0f, 4.0f});
        movement = &boss->add<BossOneMovement>();
        // The bounds and Points are filled in after add but while the build scope is open, so the
        // creation draw already sees them.
        if (indexMin >= 0) movement->pointsIndexMin = indexMin;
        if (indexMax >= 0) movement->pointsIndexMax = indexMax;
        for (glm::vec3 p : points) {
            Entity& point = w.createEntity("Point");
            point.transform.setPosition(p);
            movement->Points.push_back(point);
        }
        log = &boss->add<FlightLog>();
    }
};

bool arrived(glm::vec3 at, glm::vec3 waypoint) {
    const glm::vec3 gap = at - waypoint;
    return glm::dot(gap, gap) < 1e-10f;
}

// Lays the points out in rows of five, two units apart: i = 7 gives x = 7 % 5 - 2 = 0 and y = 7 /
// 5 * 2 = 2. No two coincide, so a position identifies its index.
std::vector<glm::vec3> ring(int n) {
    std::vector<glm::vec3> out;
    for (int i = 0; i < n; ++i) out.push_back({float(i % 5) - 2.0f, float(i / 5) * 2.0f, 0.0f});
    return out;
}

TEST(BossOneMovement, CreationDrawsAWaypointAndAWholeSpeedFromTwoToFiveAndJumpsThere) {
    std::set<int> speeds, indices;
    for (unsigned long long seed = 1; seed <= 300; ++seed) {
        BossFlight f(ring(10), seed);
        const int index = f.movement->pointsIndex;
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 10);
        EXPECT_EQ(f.boss->transform.position(), f.points[std::size_t(index)]) << seed;
        // The round trip through int drops a fraction, so equality holds just for whole speeds.
        EXPECT_EQ(f.movement->moveSpeed, float(int(f.movement->moveSpeed)));
        speeds.insert(int(f.movement->moveSpeed));
        indices.insert(index);
    }
    EXPECT_EQ(speeds, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(indices.size(), 10u);
}

TEST(BossOneMovement, FliesStraightAtItsSpeedLandsExactlyAndDrawsAgain) {
    BossFlight f(ring(10), 7);
    f.w.frames(600, 0.02f);
    const auto& steps = f.log->steps;
    ASSERT_GT(steps.size(), 500u);
    std::set<int> speeds;
    int arrivals = 0;
    // Starts at 1 because a step is judged against the entry before it.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const auto& before = steps[i - 1];
        const auto& now = steps[i];
        EXPECT_EQ(now.at.z, 0.0f);
        const glm::vec3 target = f.points[std::size_t(before.index)];
        const float moved = glm::distance(before.at, now.at);
        // Arrival as the boss judges it: within 1e-5 (squared 1e-10) of the waypoint.
        if (arrived(now.at, target)) {
            ++arrivals;
            // The landing step is cut short at the waypoint, so it has an upper bound and no exact
            // length: at speed 5 it is at most 0.1. Index and speed are not compared here, since
            // an arrival brings a new draw.
            EXPECT_LE(moved, before.speed * 0.02f + 1e-5f) << i;
        } else {
            // A full step along the straight line to the waypoint, and the draw kept.
            EXPECT_NEAR(moved, before.speed * 0.02f, 1e-4f) << i;
            // The two parts add up to the whole distance just when the new position lies on the
            // segment to the waypoint; a detour or an overshoot makes the sum larger.
            EXPECT_NEAR(glm::distance(before.at, target), moved + glm::distance(now.at, target), 1e-4f) << i;
            EXPECT_EQ(now.index, before.index) << i;
            EXPECT_EQ(now.speed, before.speed) << i;
        }
        speeds.insert(int(now.speed));
        ASSERT_GE(now.index, 0);
        ASSERT_LT(now.index, 10);
    }
    EXPECT_GT(arrivals, 5);
    EXPECT_EQ(speeds, (std::set<int>{2, 3, 4, 5}));
}

TEST(BossOneMovement, StartsLevelWithItsWaypointsWhateverItsZ) {
    BossFlight f({{0, 0, 0}, {3, 0, 0}}, 3, 0, 2);
    // Set after the creation jump, so it is the first frame that has to bring z from 5 to 0.
    f.boss->transform.setPosition({1.0f, 1.0f, 5.0f});
    f.w.frames(1, 0.02f);
    EXPECT_EQ(f.boss->transform.position().z, 0.0f);
}

TEST(BossOneMovement, AnIndexNamingNoWaypointAtCreationLeavesTheBossStanding) {
    // The upper bound is exclusive, so the range [3, 4) can give nothing but 3, one past the last
    // index of three points.
    BossFlight f({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}}, 5, 3, 4);
    EXPECT_EQ(f.movement->pointsIndex, 3);
    f.w.frames(100, 0.02f);
    EXPECT_EQ(f.boss->transform.position(), glm::vec3(7.0f, 7.0f, 4.0f));
    EXPECT_EQ(f.movement->pointsIndex, 3);
}

TEST(BossOneMovement, ADrawOfThePointCountHeadsForTheFirstWaypoint) {
    // Draws over [1, 3) with two points: 1 holds it at the second point, 2 sends it to the first.
    for (unsigned long long seed = 1; seed <= 20; ++seed) {
        BossFlight f({{0, 0, 0}, {3, 0, 0}}, seed, 1, 3);
        if (f.movement->pointsIndex != 1) continue;   // a first draw of 2 leaves it standing
        f.w.frames(300, 0.02f);
        bool visitedFirst = false;
        for (const auto& step : f.log->steps) {
            EXPECT_LE(step.index, 1) << seed;
            // Index 0 is outside the draw range, so reaching the first point can come just from a
            // draw of 2 being turned into it.
            visitedFirst = visitedFirst || arrived(step.at, glm::vec3(0, 0, 0));
        }
        EXPECT_TRUE(visitedFirst) << seed;
    }
}

TEST(BossOneMovement, ADrawBeyondThePointCountStopsTheFlightForGood) {
    int flights = 0;
    for (unsigned long long seed = 1; seed <= 10; ++seed) {
        // With two points, draws of 0 and 1 fly on, 2 heads for the first point, and 3, 4 or 5 end
        // the flight. 2000 frames are 40 s, time enough for such a draw to come up.
        BossFlight f({{0, 0, 0}, {3, 0, 0}}, seed, 0, 6);
        if (f.movement->pointsIndex > 1) continue;   // standing from the start
        ++flights;
        f.w.frames(2000, 0.02f);
        ASSERT_GT(f.movement->pointsIndex, 2) << seed;
        const glm::vec3 stoppedAt = f.boss->transform.position();
        const int index = f.movement->pointsIndex;
        f.w.frames(200, 0.02f);
        EXPECT_EQ(f.boss->transform.position(), stoppedAt) << seed;
        EXPECT_EQ(f.movement->pointsIndex, index) << seed;
    }
    // Fails the test if every seed was skipped above, which would leave the stop unchecked.
    EXPECT_GT(flights, 0);
}

}  // namespace
}  // namespace iw::test
