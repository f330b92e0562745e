/*
 * Checks that the hint shows its arrows at creation, hides them once five seconds of scaled time
 * have passed, and goes on hiding them after that. AimScene links the hint to arrows that start
 * hidden, and the tests step frames across the five-second mark.
 */
#include "game/mission/aim_here_off_on.h"

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

struct AimScene {
    QuietWorld w;
    Entity* arrows = nullptr;
    AimHereOffOn* hint = nullptr;

    AimScene() {
        World::BuildScope scope(w);
        arrows = &w.createEntity("aimHereStrelice");
        arrows->setActive(false);   // the scene may keep them hidden: the hint shows them
        hint = &w.createEntity("aimHere").add<AimHereOffOn>();
        hint->aimHereStrelice = *arrows;
    }
};

TEST(AimHereOffOn, ShowsTheArrowsForFiveSecondsAndKeepsThemHidden) {
    AimScene s;
    EXPECT_TRUE(s.arrows->activeSelf());
    // About 147 frames, then about 6 more, fall on either side of the 150 that make five seconds.
    s.w.frames(int(4.9f / kFrame));
    EXPECT_TRUE(s.arrows->activeSelf());
    s.w.frames(int(0.2f / kFrame));
    EXPECT_FALSE(s.arrows->activeSelf());
    // Shown again by something else: the next tick hides them.
    s.arrows->setActive(true);
    s.w.frames(1);
    EXPECT_FALSE(s.arrows->activeSelf());
}

TEST(AimHereOffOn, FrozenTimeKeepsTheArrowsUp) {
    AimScene s;
    s.w.setTimeScale(0.0f);
    s.w.frames(300);
    EXPECT_TRUE(s.arrows->activeSelf());
    s.w.setTimeScale(1.0f);
    s.w.frames(int(5.1f / kFrame));
    EXPECT_FALSE(s.arrows->activeSelf());
}

}  // namespace
}  // namespace iw::test
