#include "game/presentation/self_destruct_script.h"

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

struct Countdown {
    float timeToSelfDestruct;
    float frameTime;
    int removedAfterTick;   // the frame tick that destroys the entity
};

class SelfDestructScriptAfter : public ::testing::TestWithParam<Countdown> {};

TEST_P(SelfDestructScriptAfter, RemovesTheEntityInTheFirstTickThatFindsTheTimeBelowZero) {
    const Countdown c = GetParam();
    QuietWorld w;
    Handle<Entity> debris, child;
    {
        World::BuildScope build(w);   // the scene's value is in place before the creation hook reads it
        Entity& e = w.createEntity("debris");
        child = w.createEntity("piece", &e);
        e.add<SelfDestructScript>().timeToSelfDestruct = c.timeToSelfDestruct;
        debris = e;
    }
    w.frames(c.removedAfterTick - 1, c.frameTime);
    EXPECT_TRUE(debris.valid());
    w.frames(1, c.frameTime);
    EXPECT_FALSE(debris.valid());
    EXPECT_FALSE(child.valid());
}

INSTANTIATE_TEST_SUITE_P(Times, SelfDestructScriptAfter,
                         ::testing::Values(Countdown{0.0f, 1.0f / 30.0f, 2},   // the first tick takes it below 0
                                           Countdown{-1.0f, 1.0f / 30.0f, 1},
                                           Countdown{0.1f, 0.25f, 2},
                                           Countdown{1.0f, 0.25f, 6}));   // 0.75 0.5 0.25 0 -0.25, then gone

TEST(SelfDestructScript, FrozenTimeHoldsTheCountdown) {
    QuietWorld w;
    Handle<Entity> debris;
    {
        World::BuildScope build(w);
        Entity& e = w.createEntity("debris");
        e.add<SelfDestructScript>().timeToSelfDestruct = 0.5f;
        debris = e;
    }
    w.frames(2, 0.25f);   // 0.25, then 0
    w.setTimeScale(0.0f);
    w.frames(50, 0.25f);  // 0 is not below 0, and nothing is taken off it
    EXPECT_TRUE(debris.valid());
    w.setTimeScale(1.0f);
    w.frames(1, 0.25f);   // -0.25
    EXPECT_TRUE(debris.valid());
    w.frames(1, 0.25f);
    EXPECT_FALSE(debris.valid());
}

}  // namespace
}  // namespace iw::test
