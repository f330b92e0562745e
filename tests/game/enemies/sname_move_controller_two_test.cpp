#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "game/enemies/sname_move_controller_two.h"
#include "tests/game/enemies/mover_track.h"

namespace iw::test {
namespace {

const std::vector<glm::vec3> kWaypoints{{-3, 5, 0},      {2.15f, 3, 0}, {-2.15f, 1, 0}, {2.15f, -1, 0},
                                        {-2.15f, -2.5f, 0}, {2.15f, -4, 0}, {-2, -10, 0}};

Entity& makeHead(QuietWorld& w, glm::vec3 at) {
    Entity& head = w.createEntity("head");
    head.transform.setPosition(at);
    head.add<SnameMoveControllerTwo>();
    return head;
}

float angleOf(glm::vec3 a, glm::vec3 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

TEST(SnameMoveControllerTwo, ZigZagsThroughTheSevenWaypointsInOrderThenStartsOver) {
    QuietWorld w;
    Entity& head = makeHead(w, {0, 8, 0});
    std::vector<int> order;
    int stillTicks = 0;
    for (const Tick& t : track(w, head, 3000)) {
        const int at = pointAt(t.after, kWaypoints, 0.01f);
        if (at >= 0 && (order.empty() || order.back() != at)) order.push_back(at);
        if (t.still()) ++stillTicks;
    }
    ASSERT_GE(order.size(), 15u);   // twice round and on
    EXPECT_EQ(order, cycle(7, order.size()));
    EXPECT_GE(stillTicks, int(order.size()) - 1) << "a reached waypoint costs its tick without a move";
}

TEST(SnameMoveControllerTwo, EachTickCoversTheSameShareOfTheWayWhateverTheFrameTime) {
    // The smoothing time is 6 frame times, so x = 1/3 in every tick and the first tick (no velocity
    // yet) leaves (1 + x) / (1 + x + 0.48x² + 0.235x³) of the way to go.
    const float x = 1.0f / 3.0f;
    const float left = (1 + x) / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 start{1, 9, 0};
    for (float dt : {1.0f / 10, 1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        SCOPED_TRACE(dt);
        QuietWorld w;
        Entity& head = makeHead(w, start);
        w.step(dt);
        const glm::vec3 p = head.transform.position();
        EXPECT_NEAR(glm::distance(p, kWaypoints[0]) / glm::distance(start, kWaypoints[0]), left, 1e-5f);
        EXPECT_NEAR(glm::length(glm::cross(p - start, kWaypoints[0] - start)), 0.0f, 1e-4f) << "straight at it";
    }
}

TEST(SnameMoveControllerTwo, TurnsAtMostRotateSpeedPerSecondTowardsItsWaypoint) {
    // Starting exactly on waypoint 0: the first tick only switches to waypoint 1, but turns already.
    QuietWorld w;
    Entity& head = makeHead(w, kWaypoints[0]);
    const float dt = 1.0f / 30.0f;
    glm::vec3 forward = head.transform.forward();
    w.step(dt);
    EXPECT_EQ(head.transform.position(), kWaypoints[0]);
    EXPECT_NEAR(angleOf(forward, head.transform.forward()), 3.0f * dt, 1e-4f);
    for (int tick = 2; tick <= 25; ++tick) {
        forward = head.transform.forward();
        w.step(dt);
        const glm::vec3 now = head.transform.forward();
        EXPECT_NEAR(glm::length(now), 1.0f, 1e-5f);
        EXPECT_LE(angleOf(forward, now), 3.0f * dt + 1e-4f) << "tick " << tick;
    }
    // A quarter turn from +z at 0.1 rad a tick is done in 16 ticks; it now looks where it flies.
    EXPECT_LT(angleOf(head.transform.forward(), kWaypoints[1] - head.transform.position()), 1e-3f);
    EXPECT_GT(head.transform.up().y, 0.0f) << "world up is the up hint";
}

}  // namespace
}  // namespace iw::test
