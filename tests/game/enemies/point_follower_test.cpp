/*
 * Runs the same checks on two movers through their shared PointFollower base. Each case builds its
 * own world and a follower placed away from the path, steps it, and judges only the resulting
 * transform.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "game/enemies/battleship_movement.h"
#include "game/enemies/enemy_movement_two.h"
#include "tests/game/enemies/mover_track.h"

namespace iw::test {
namespace {

struct Follower {
    std::string name;
    std::function<PointFollower&(Entity&)> add;
};

const Follower kFollowers[] = {
    {"EnemyMovementTwo", [](Entity& e) -> PointFollower& { return e.add<EnemyMovementTwo>(); }},
    {"BattleshipMovement",
     [](Entity& e) -> PointFollower& {
         auto& b = e.add<BattleshipMovement>();
         b.rotationSpeed = 90;
         return b;
     }},
};

Entity& makeFollower(QuietWorld& w, const Follower& f, const std::vector<glm::vec3>& points, float speed) {
    Entity& e = w.createEntity("follower");
    // The start is off every point and has a non-zero z, so the loop test proves that z is set to
    // 0 and the empty test that it is left alone.
    e.transform.setPosition({-1, -1, 0.5f});
    PointFollower& mover = f.add(e);
    mover.moveSpeed = speed;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Entity& p = w.createEntity("point" + std::to_string(i));
        p.transform.setPosition(points[i]);
        mover.Points.emplace_back(&p);
    }
    return e;
}

TEST(PointFollower, TravelsTheClosedLoopInOrderInThePlane) {
    // The points' own z is ignored: the follower moves in x and y and keeps z at 0.
    const std::vector<glm::vec3> points{{0, 0, 0}, {2, 0, 0.3f}, {2, 3, 0}};
    for (const Follower& f : kFollowers) {
        SCOPED_TRACE(f.name);
        QuietWorld w;
        Entity& e = makeFollower(w, f, points, 3);
        // 300 ticks of 1/30 s at speed 3 allow 30 units. The approach is about 1.4 and a loop
        // about 8.6 (2 + 3 + 3.6), so two loops and the return to point 0 need about 18.6.
        const auto ticks = track(w, e, 300);
        std::vector<int> order;   // the points passed within the 0.1 reach, in turn
        for (const Tick& t : ticks) {
            EXPECT_EQ(t.after.z, 0);
            EXPECT_LE(glm::distance(glm::vec2(t.before), glm::vec2(t.after)), 3 / 30.0f + 1e-5f);
            // Several ticks in a row can lie within reach of one point; comparing with the last
            // entry records that visit once.
            for (std::size_t i = 0; i < points.size(); ++i)
                if (glm::distance(glm::vec2(t.after), glm::vec2(points[i])) < 0.1f && (order.empty() || order.back() != int(i)))
                    order.push_back(int(i));
        }
        ASSERT_GE(order.size(), 7u);   // two loops and back to the first point
        // A skipped point or a reversed direction breaks the 0, 1, 2, 0 sequence.
        EXPECT_EQ(order, cycle(3, order.size()));
    }
}

TEST(PointFollower, WithNoPointsDoesNothing) {
    for (const Follower& f : kFollowers) {
        SCOPED_TRACE(f.name);
        QuietWorld w;
        Entity& e = makeFollower(w, f, {}, 3);
        // Turned to 40 degrees so that any rotation by the mover would show as well as any
        // movement.
        e.transform.setRotation(rotationZ(40));
        w.frames(30);
        EXPECT_EQ(e.transform.position(), glm::vec3(-1, -1, 0.5f));
        EXPECT_LT(angleBetween(e.transform.rotation(), rotationZ(40)), 1e-3f);
    }
}

}  // namespace
}  // namespace iw::test
