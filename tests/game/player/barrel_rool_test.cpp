#include "game/player/barrel_rool.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/game/player/ship_scene.h"

namespace iw::test {
namespace {

// Taps in frames of 1/30 s. The scene's cool-down also holds off taps right after the start, so
// each roll test first runs it out.
struct Roll {
    ShipScene s;
    explicit Roll(float coolDown = 1.0f) : s(ShipOptions{true, false, coolDown}) {
        s.w.frames(int(coolDown * 30) + 1);
    }
    void tapD() { tap(Key::D); }
    void tapA() { tap(Key::A); }
    void tap(Key k) {
        s.w.input().pressKey(k);
        s.w.frames(1);
        s.w.input().releaseKey(k);
    }
    void touch() {
        s.w.input().pointerDown({500, 500});
        s.w.frames(1);
        s.w.input().pointerUp({500, 500});
    }
    int rolls() const { return s.animator->triggerCount("BRRight") + s.animator->triggerCount("BRLeft"); }
};

TEST(BarrelRool, DoubleTapWithinOneSecondRolls) {
    struct Case {
        const char* how;
        Key key;  // unused for a touch
        const char* trigger;
    };
    const Case cases[] = {{"D", Key::D, "BRRight"},         {"A", Key::A, "BRLeft"},
                          {"Right", Key::Right, "BRRight"}, {"Left", Key::Left, "BRLeft"},
                          {"touch", Key::Space, "BRRight"}};  // any touch rolls right
    for (const Case& c : cases) {
        Roll r;
        auto tap = [&] {
            if (std::string(c.how) == "touch") r.touch();
            else r.tap(c.key);
        };
        EXPECT_TRUE(r.s.thrust->activeSelf());
        tap();
        r.s.w.frames(20);
        EXPECT_EQ(r.rolls(), 0);
        tap();
        EXPECT_EQ(r.s.animator->triggerCount(c.trigger), 1) << c.how;
        EXPECT_EQ(r.rolls(), 1);
        EXPECT_TRUE(r.s.roll->isBarrelRoll);
        EXPECT_FALSE(r.s.thrust->activeSelf());
        EXPECT_EQ(r.s.errors(), 0);
    }
}

TEST(BarrelRool, RollLastsHalfASecond) {
    Roll r;
    r.tapD();
    r.tapD();
    ASSERT_TRUE(r.s.roll->isBarrelRoll);
    int frames = 0;
    while (r.s.roll->isBarrelRoll && frames < 100) {
        r.s.w.frames(1);
        ++frames;
    }
    // The first ending starts on the tick after the roll and waits 0.5 s.
    EXPECT_NEAR(frames * kFrame, 0.5f + kFrame, kFrame + 1e-4f);
}

TEST(BarrelRool, SlowDoubleTapDoesNotRollAndALaterTapStartsANewCount) {
    Roll r;
    r.tapD();
    r.s.w.frames(35);  // the window has run out
    r.tapD();
    EXPECT_EQ(r.rolls(), 0);
    EXPECT_EQ(r.s.roll->rightTotal, 1);
    r.s.w.frames(10);
    r.tapD();
    EXPECT_EQ(r.rolls(), 1);
}

TEST(BarrelRool, TapsDuringTheCoolDownAreIgnoredNotStored) {
    Roll r(2.0f);
    r.tapD();
    r.tapD();
    ASSERT_EQ(r.rolls(), 1);

    // Two taps and a lone tap inside the 2 s cool-down: none of them counts.
    r.s.w.frames(20);
    r.tapD();
    r.tapD();
    r.s.w.frames(20);
    r.tapA();
    EXPECT_EQ(r.rolls(), 1);
    EXPECT_EQ(r.s.roll->rightTotal, 0);
    EXPECT_EQ(r.s.roll->leftTotal, 0);
    EXPECT_FALSE(r.s.thrust->activeSelf());

    r.s.w.frames(20);  // cool-down over: the thrust is back, and one more tap alone is not a roll
    EXPECT_TRUE(r.s.thrust->activeSelf());
    r.tapA();
    EXPECT_EQ(r.rolls(), 1);
    r.tapA();
    EXPECT_EQ(r.s.animator->triggerCount("BRLeft"), 1);
}

TEST(BarrelRool, NoRollRightAfterTheSceneStarts) {
    ShipScene s(ShipOptions{true, false, 1.0f});
    for (int i = 0; i < 10; ++i) {
        s.w.input().pressKey(Key::D);
        s.w.frames(1);
        s.w.input().releaseKey(Key::D);
        s.w.frames(1);
    }
    EXPECT_EQ(s.animator->triggerCount("BRRight"), 0);
}

}  // namespace
}  // namespace iw::test
