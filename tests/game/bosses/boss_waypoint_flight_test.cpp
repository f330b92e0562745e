/*
 * Runs the same two tests over three movement types that share a waypoint flight but differ in
 * their draw bounds. Defaults holds the expected bounds for each type, and Flight builds a seeded
 * world with matching waypoints and a log. One test flies for a long time and compares the drawn
 * speeds and indices with the bounds; the other switches the component off and on to separate the
 * creation step from a plain restart.
 */
#include "game/bosses/boss_waypoint_flight.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/bosses/boss_five_movement_one.h"
#include "game/bosses/boss_five_movement_three.h"
#include "game/bosses/bose_five_movement_two.h"
#include "tests/game/bosses/flight_log.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// The draw bounds each stage's movement comes with, and the speeds they allow.
template <class Movement>
struct Defaults;
template <>
struct Defaults<BossFiveMovementOne> {
    // The upper bounds are exclusive: this stage draws indices 0 to 2 and speeds 1 and 2.
    static constexpr int indexMin = 0, indexMax = 3, speedMin = 1, speedMax = 3;
};
template <>
struct Defaults<BoseFiveMovementTwo> {
    static constexpr int indexMin = 0, indexMax = 6, speedMin = 2, speedMax = 5;
};
template <>
struct Defaults<BossFiveMovementThree> {
    static constexpr int indexMin = 0, indexMax = 10, speedMin = 3, speedMax = 7;
};

template <class Movement>
struct Flight {
    QuietWorld w;
    Entity* boss = nullptr;
    Movement* movement = nullptr;
    FlightLog* log = nullptr;
    std::vector<glm::vec3> points;

    Flight(unsigned long long seed, bool startEnabled) {
        w.random().seed(seed);
        World::BuildScope build(w);
        boss = &w.createEntity("Boss");
        // Outside the waypoint grid, so a boss that has not jumped yet is easy to tell from one
        // that has.
        boss->transform.setPosition({20.0f, 20.0f, 0.0f});
        movement = &boss->add<Movement>();
        // Done while the build scope is open, so a component that starts disabled misses the
        // creation step until a test enables it.
        movement->setEnabled(startEnabled);
        // As many points as the exclusive upper bound, so whatever index is drawn names a
        // waypoint.
        for (int i = 0; i < Defaults<Movement>::indexMax; ++i) {
            // Rows of four, two units apart: i = 5 gives x = 1 * 2 - 3 = -1 and y = 2.
            points.push_back({float(i % 4) * 2.0f - 3.0f, float(i / 4) * 2.0f, 0.0f});
            Entity& point = w.createEntity("Point");
            point.transform.setPosition(points.back());
            movement->Points.push_back(point);
        }
        log = &boss->add<FlightLog>();
    }
    glm::vec3 at() const { return boss->transform.position(); }
};

// The fixture stays empty because each test builds its own Flight, with its own seed and starting
// state.
template <class Movement>
class BossFiveMovement : public ::testing::Test {};
using Movements = ::testing::Types<BossFiveMovementOne, BoseFiveMovementTwo, BossFiveMovementThree>;
TYPED_TEST_SUITE(BossFiveMovement, Movements);

TYPED_TEST(BossFiveMovement, FliesBetweenItsWaypointsAtItsOwnDrawnSpeeds) {
    using D = Defaults<TypeParam>;
    std::set<float> speeds;
    std::set<int> indices;
    for (unsigned long long seed : {1ull, 2ull, 3ull}) {
        SCOPED_TRACE(seed);
        Flight<TypeParam> f(seed, true);
        EXPECT_EQ(f.movement->pointsIndexMin, D::indexMin);
        EXPECT_EQ(f.movement->pointsIndexMax, D::indexMax);
        EXPECT_EQ(f.movement->moveSpeedMin, D::speedMin);
        EXPECT_EQ(f.movement->moveSpeedMax, D::speedMax);
        // The creation step jumped onto the first drawn waypoint.
        EXPECT_EQ(f.at(), f.points[std::size_t(f.movement->pointsIndex)]);
        f.w.frames(30 * 60);
        ASSERT_FALSE(f.log->steps.empty());
        glm::vec3 last = f.log->steps.front().at;
        float speed = f.log->steps.front().speed;
        int arrivals = 0;
        // The first entry is compared with itself and moves 0; from then on, speed holds the value
        // logged one entry earlier.
        for (const auto& step : f.log->steps) {
            speeds.insert(step.speed);
            indices.insert(step.index);
            // Each physics tick moves at most the speed it started with x fixed step (an arrival
            // draws the next speed in the same tick).
            EXPECT_LE(glm::distance(step.at, last), speed * 0.02f + 1e-4f);
            last = step.at;
            speed = step.speed;
            // Exact equality is meant: a landing has to put the boss on the waypoint itself, not
            // merely close to it.
            for (const glm::vec3& p : f.points)
                if (step.at == p) ++arrivals;
        }
        EXPECT_GT(arrivals, 10);
    }
    std::set<float> allowed;
    for (int s = D::speedMin; s < D::speedMax; ++s) allowed.insert(float(s));
    // Comparing whole sets catches both a speed outside the bounds and one that was not drawn in
    // any of the three flights.
    EXPECT_EQ(speeds, allowed);
    for (int i : indices) {
        EXPECT_GE(i, D::indexMin);
        EXPECT_LT(i, D::indexMax);
    }
    // With the range checked above, a matching count means that each index in the range came up at
    // least once.
    EXPECT_EQ(int(indices.size()), D::indexMax - D::indexMin);
}

TYPED_TEST(BossFiveMovement, CreationStepWaitsForTheFirstEnableAndARestartResumesWithoutAJump) {
    Flight<TypeParam> f(5, false);
    f.w.frames(30);
    EXPECT_EQ(f.at(), glm::vec3(20.0f, 20.0f, 0.0f));   // no jump, no ticks while disabled
    EXPECT_EQ(f.movement->moveSpeed, 0.0f);               // nothing drawn yet

    f.movement->setEnabled(true);   // the transformation's enable: draws and jumps at once
    // Read with no frame stepped since the enable, so the draw and the jump must have happened
    // inside setEnabled.
    const int index = f.movement->pointsIndex;
    const float speed = f.movement->moveSpeed;
    EXPECT_EQ(f.at(), f.points[std::size_t(index)]);
    EXPECT_GE(speed, float(Defaults<TypeParam>::speedMin));

    // Three frames carry the boss off its first waypoint unless it drew that same point again, so
    // a second jump would show.
    f.w.frames(3);
    f.movement->setEnabled(false);
    const glm::vec3 stopped = f.at();
    const int heading = f.movement->pointsIndex;
    f.w.frames(30);
    EXPECT_EQ(f.at(), stopped);

    f.movement->setEnabled(true);   // already created: no new draw, no jump
    EXPECT_EQ(f.at(), stopped);
    EXPECT_EQ(f.movement->pointsIndex, heading);
    f.w.frames(1);
    const glm::vec3 target = f.points[std::size_t(heading)];
    // If the boss stopped on the waypoint it is heading for, there is no distance left to shrink,
    // so the check is skipped.
    if (stopped != target) {
        EXPECT_LT(glm::distance(f.at(), target), glm::distance(stopped, target));
    }
}

}  // namespace
}  // namespace iw::test
