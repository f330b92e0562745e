#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/space_fighter_movement.h"
#include "tests/game/enemies/mover_track.h"

namespace iw::test {
namespace {

const std::vector<glm::vec3> kRoute{{2.8f, 3.5f, 0}, {-2.5f, 1.1f, 0}, {-2.0f, -1.1f, 0}, {2.8f, -4.5f, 0}, {3.0f, -8.0f, 0}};

std::vector<Tick> fly(float dt, int n) {
    QuietWorld w;
    Entity& e = w.createEntity("fighter");
    e.transform.setPosition({-1.0f, -10.0f, 0});
    e.add<SpaceFighterMovement>();
    return track(w, e, n, dt);
}

TEST(SpaceFighterMovement, NeverPassesAWaypointInOneStep) {
    int target = 0;
    for (const Tick& t : fly(1.0f / 30.0f, 300)) {
        const glm::vec3 g = kRoute[std::size_t(target) % kRoute.size()];
        if (t.still()) {   // the switch tick
            EXPECT_LT(glm::distance(t.after, g), 0.05f);
            ++target;
            continue;
        }
        EXPECT_LE(glm::dot(g - t.before, t.after - g), 0.0f) << "crossed waypoint " << target;
    }
    EXPECT_GE(target, 10);   // two full loops
}

TEST(SpaceFighterMovement, AStepThatWouldCrossTheWaypointEndsOnIt) {
    QuietWorld w;
    Entity& e = w.createEntity("fighter");
    e.transform.setPosition({2.8f, -30.0f, 0});   // straight below waypoint 0: speed builds up along +y
    e.add<SpaceFighterMovement>();
    w.frames(3);
    // Put it just short of the waypoint while it still carries that speed.
    e.transform.setPosition({2.8f, 3.5f - 0.06f, 0});
    const auto ticks = track(w, e, 2);
    EXPECT_EQ(ticks[0].after, kRoute[0]);
    EXPECT_TRUE(ticks[1].still());   // reached: switches to waypoint 1 in place
}

TEST(SpaceFighterMovement, FliesTheSamePathPerTickAtAnyFrameRate) {
    const auto slow = fly(1.0f / 30.0f, 120), fast = fly(1.0f / 60.0f, 120);
    for (std::size_t i = 0; i < slow.size(); ++i)
        ASSERT_LT(glm::distance(slow[i].after, fast[i].after), 1e-3f) << "tick " << i;
}

}  // namespace
}  // namespace iw::test
