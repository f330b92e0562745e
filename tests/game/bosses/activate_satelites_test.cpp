/*
 * Checks when a boss's falling health switches on its two satellites, each scene being run a frame
 * at a time and hit for known damage.
 */
#include "game/bosses/activate_satelites.h"

#include <gtest/gtest.h>

#include "tests/game/bosses/satelite_scene.h"

namespace iw::test {
namespace {

TEST(ActivateSatelites, BothStartHiddenAndAFullBossAtOrBelowAThresholdBringsThemInAtOnce) {
    struct Case {
        float maxHealth;
        bool one, two;
    };
    // Both limits are inclusive: 100 brings in the first satellite while 100.5 does not, and 60
    // adds the second while 60.5 does not.
    const Case cases[] = {{150, false, false}, {100.5f, false, false}, {100, true, false},
                          {60.5f, true, false}, {60, true, true},      {30, true, true}};
    for (const Case& c : cases) {
        SateliteScene s(c.maxHealth);
        EXPECT_FALSE(s.on(0)) << c.maxHealth;
        EXPECT_FALSE(s.on(1)) << c.maxHealth;
        EXPECT_FALSE(s.activate->initiateSateliteOne);
        s.frames(1);
        EXPECT_EQ(s.on(0), c.one) << c.maxHealth;
        EXPECT_EQ(s.on(1), c.two) << c.maxHealth;
        EXPECT_EQ(s.activate->initiateSateliteOne, c.one) << c.maxHealth;
        EXPECT_EQ(s.activate->initiateSateliteTwo, c.two) << c.maxHealth;
    }
}

TEST(ActivateSatelites, HitsBringThemInAtOneHundredAndSixty) {
    SateliteScene s(150);
    s.frames(2);
    s.hit(49);   // 101
    EXPECT_FALSE(s.on(0));
    s.hit(1);    // 100
    EXPECT_TRUE(s.on(0));
    EXPECT_FALSE(s.on(1));
    s.hit(39);   // 61
    EXPECT_FALSE(s.on(1));
    s.hit(1);    // 60
    EXPECT_TRUE(s.on(1));
}

TEST(ActivateSatelites, OneHeavyHitBringsBothInTheSameTick) {
    SateliteScene s(150);
    s.frames(2);
    s.hit(95);   // 55
    EXPECT_TRUE(s.on(0));
    EXPECT_TRUE(s.on(1));
}

TEST(ActivateSatelites, EachIsSwitchedOnOnceOnly) {
    SateliteScene s(150);
    s.frames(2);
    s.hit(55);   // 95
    ASSERT_TRUE(s.on(0));
    s.satelites[0]->setActive(false);   // taken off by the scene
    // Health goes from 95 to 90, still under 100, so the condition for the first satellite holds
    // through all these frames. It stays off because initiateSateliteOne is already set, and
    // switching the entity off does not clear that flag.
    s.hit(5);
    s.frames(3);
    EXPECT_FALSE(s.on(0));
    EXPECT_TRUE(s.activate->initiateSateliteOne);
}

}  // namespace
}  // namespace iw::test
