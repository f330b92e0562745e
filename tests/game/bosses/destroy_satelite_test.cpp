#include "game/bosses/destroy_satelite.h"

#include <gtest/gtest.h>

#include "tests/game/bosses/satelite_scene.h"

namespace iw::test {
namespace {

TEST(DestroySatelite, ActiveSatelitesGoWithTheBossAndAHiddenOneStays) {
    SateliteScene s(150);
    s.frames(2);
    s.hit(60);   // 90: satellite one flies
    ASSERT_TRUE(s.on(0));
    ASSERT_FALSE(s.on(1));
    const Handle<Entity> boss(s.boss), one(s.satelites[0]), two(s.satelites[1]);
    const auto record = s.health->record();   // the component goes with the boss; the record stays
    s.frames(5);
    EXPECT_TRUE(one.valid());   // alive while the boss lives
    s.activate->entity().setActive(false);   // keep the second satellite out of the fight
    s.hit(100);
    EXPECT_TRUE(record->bossIsDead);
    EXPECT_FALSE(boss.valid());
    EXPECT_FALSE(one.valid());
    ASSERT_TRUE(two.valid());   // never switched on: nothing ticks it
    s.frames(5);
    EXPECT_TRUE(two.valid());
}

TEST(DestroySatelite, StillRemovesItselfAfterTheBossIsGone) {
    SateliteScene s(150);
    // The satellites were created live with the scene, so they hold the health record already.
    s.frames(2);
    s.activate->entity().setActive(false);
    const Handle<BossOneHealth> boss(s.health);
    s.hit(200);
    ASSERT_FALSE(boss.valid());
    const Handle<Entity> late(s.satelites[0]);
    ASSERT_TRUE(late.valid());
    s.satelites[0]->setActive(true);
    s.frames(1);
    EXPECT_FALSE(late.valid());
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 0);
}

TEST(DestroySatelite, ABossKilledInOneBlowCallsBothInAndTheyGoAtTheirFirstTick) {
    SateliteScene s(150);
    s.frames(2);
    const Handle<Entity> one(s.satelites[0]), two(s.satelites[1]);
    s.hit(200);
    ASSERT_TRUE(one.valid() && two.valid());
    EXPECT_TRUE(s.on(0));
    EXPECT_TRUE(s.on(1));
    s.frames(1);
    EXPECT_FALSE(one.valid());
    EXPECT_FALSE(two.valid());
}

}  // namespace
}  // namespace iw::test
