#include <cmath>

#include <gtest/gtest.h>

#include "game/enemies/small_h_elicopter_movement.h"
#include "tests/game/enemies/mover_track.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 30.0f;
const glm::vec3 kExit{1.0f, -8.0f, 0};

// Built in one scope so the scene value is in place before the creation hook reads it.
Entity& makeHeli(QuietWorld& w, float timeToFlyAway) {
    World::BuildScope scope(w);
    Entity& e = w.createEntity("heli");
    e.transform.setPosition({0, 6, 0});
    e.add<SmallHElicopterMovement>().timeToFlyAway = timeToFlyAway;
    return e;
}

TEST(SmallHElicopterMovement, CirclesForItsTimeThenLeavesToTheExitAndStays) {
    struct Case {
        float timeToFlyAway;
        int firstLeavingTick;   // the first tick that heads for the exit (1-based)
    };
    // Off whole numbers of ticks, except the default, so float rounding cannot move the boundary.
    const Case cases[] = {{15, 451}, {1.01f, 32}, {0.45f, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeToFlyAway);
        QuietWorld w;
        Entity& e = makeHeli(w, c.timeToFlyAway);
        const auto ticks = track(w, e, c.firstLeavingTick + 150, kDt);
        // Circling heads for the route's points, leaving heads straight for the exit at full speed.
        auto headsForExit = [](const Tick& t) {
            return !t.still() && glm::dot(glm::normalize(t.after - t.before), glm::normalize(kExit - t.before)) > 0.9999f &&
                   std::abs(glm::distance(t.before, t.after) - 6 * kDt) < 1e-4f;
        };
        EXPECT_FALSE(headsForExit(ticks[std::size_t(c.firstLeavingTick) - 2]));
        EXPECT_TRUE(headsForExit(ticks[std::size_t(c.firstLeavingTick) - 1]));
        EXPECT_EQ(ticks.back().after, kExit);
        EXPECT_TRUE(ticks.back().still());
    }
}

TEST(SmallHElicopterMovement, ZeroTimeToFlyAwayNeverMoves) {
    QuietWorld w;
    Entity& e = makeHeli(w, 0);
    w.frames(600);
    EXPECT_EQ(e.transform.position(), glm::vec3(0, 6, 0));
}

}  // namespace
}  // namespace iw::test
