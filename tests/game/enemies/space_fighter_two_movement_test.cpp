#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game/enemies/space_fighter_two_movement.h"
#include "tests/game/enemies/mover_track.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 30.0f;

struct Fighter {
    Entity* entity;
    SpaceFighterTwoMovement* mover;
};

Fighter makeFighter(QuietWorld& w, glm::vec3 hold, float timeToWait, float newMoveSpeed) {
    World::BuildScope scope(w);   // scene values in place before the creation hook reads them
    Entity& e = w.createEntity("fighter");
    e.transform.setPosition({-2.0f, 7.0f, 0});
    auto& m = e.add<SpaceFighterTwoMovement>();
    m.xPos = hold.x;
    m.yPos = hold.y;
    m.zPos = hold.z;
    m.timeToWait = timeToWait;
    m.newMoveSpeed = newMoveSpeed;
    return {&e, &m};
}

TEST(SpaceFighterTwoMovement, FliesInHoldsThenDivesToMinusNine) {
    struct Case {
        float timeToWait, newMoveSpeed;
    };
    const Case cases[] = {{1.0f, 4.0f}, {2.0f, 9.0f}, {0.0f, 4.0f}};
    const glm::vec3 entry{-2.0f, 2.5f, 0}, hold{1.0f, 1.5f, 0}, bottom{1.0f, -9.0f, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeToWait);
        QuietWorld w;
        auto f = makeFighter(w, hold, c.timeToWait, c.newMoveSpeed);
        EXPECT_FLOAT_EQ(f.mover->_MovementSpeed, 3);
        const auto ticks = track(w, *f.entity, 900, kDt);

        // Phases by tick: approach, one still tick on reaching the entry point, approach to the hold
        // point (arriving places it there exactly), hold, dive, rest at the bottom.
        std::size_t i = 0;
        for (; !ticks[i].still(); ++i) EXPECT_LE(glm::distance(ticks[i].before, ticks[i].after), 3 * kDt + 1e-5f);
        EXPECT_LT(glm::distance(ticks[i].after, entry), 0.01f);
        for (++i; ticks[i].after != hold; ++i) {
            ASSERT_FALSE(ticks[i].still());
            EXPECT_LE(glm::distance(ticks[i].before, ticks[i].after), 3 * kDt + 1e-5f);
        }
        const std::size_t arrived = i;
        for (++i; ticks[i].still(); ++i) {}
        const std::size_t diveFrom = i;
        // Still: the reach tick, the tick that begins the hold, then timeToWait until the first
        // delayed step (a wait of 0 resumes in the next frame).
        EXPECT_NEAR(float(diveFrom - arrived - 1) * kDt, std::max(c.timeToWait, kDt) + 2 * kDt, kDt + 1e-4f);
        // The dive: straight down at newMoveSpeed to y = -9, then it stays there.
        for (; i < ticks.size() && ticks[i].after != bottom; ++i) {
            EXPECT_EQ(ticks[i].after.x, hold.x);
            EXPECT_LE(ticks[i].before.y - ticks[i].after.y, c.newMoveSpeed * kDt + 1e-5f);
        }
        const float diveTicks = float(i + 1 - diveFrom), fullSteps = std::ceil((hold.y - bottom.y) / (c.newMoveSpeed * kDt));
        EXPECT_GE(diveTicks, fullSteps);
        EXPECT_LE(diveTicks, fullSteps + 1);   // a rounding remnant may cost one short step
        for (; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].after, bottom);
        EXPECT_TRUE(f.mover->finalWaipoint);
        EXPECT_TRUE(f.mover->finalWaipointTwo);
    }
}

TEST(SpaceFighterTwoMovement, FrozenTimeHoldsTheDive) {
    QuietWorld w;
    auto f = makeFighter(w, {1.0f, 1.5f, 0}, 0.5f, 4.0f);
    w.frames(150);   // well into the dive
    const glm::vec3 at = f.entity->transform.position();
    ASSERT_LT(at.y, 1.5f);
    w.setTimeScale(0);
    w.frames(60);
    EXPECT_EQ(f.entity->transform.position(), at);
    w.setTimeScale(1);
    w.frames(30);
    EXPECT_LT(f.entity->transform.position().y, at.y);
}

}  // namespace
}  // namespace iw::test
