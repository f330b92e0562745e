#include "game/mission/shadow_controller.h"

#include <gtest/gtest.h>

#include "tests/game/mission/boss_approach_scene.h"

namespace iw::test {
namespace {

TEST(ShadowController, ShadowShownAtCreationAndGoneForGoodFromTheMissionCompletePanel) {
    Entity* shadow = nullptr;
    BossApproachScene s([&](BossApproachScene& scene) {
        shadow = &scene.w.createEntity("shadow", scene.ship);
        shadow->setActive(false);
        scene.ship->add<ShadowController>().playerShadow = shadow;
    });
    EXPECT_TRUE(shadow->activeSelf());
    s.touch(*s.ship);
    s.frames(102);
    EXPECT_TRUE(shadow->activeSelf());
    s.frames(1);  // the panel comes up after this frame's ticks: 3.2 s after the contact
    ASSERT_TRUE(s.trigger->bossIsTrigered);
    EXPECT_TRUE(shadow->activeSelf());
    s.frames(1);
    EXPECT_FALSE(shadow->activeSelf());
    // The transition clears bossIsTrigered, but nothing brings the shadow back.
    s.trigger->BossTranstion();
    s.frames(100);
    EXPECT_FALSE(s.trigger->bossIsTrigered);
    EXPECT_FALSE(shadow->activeSelf());
}

// Without a boss trigger in the scene: one error at creation, the shadow still shown, quiet ticks.
TEST(ShadowController, WithoutABossTriggerReportsItOnceAndKeepsTheShadow) {
    QuietWorld w;
    Entity* shadow = nullptr;
    {
        World::BuildScope build(w);
        Entity& ship = w.createEntity("ship");
        shadow = &w.createEntity("shadow", &ship);
        shadow->setActive(false);
        ship.add<ShadowController>().playerShadow = shadow;
    }
    w.frames(90);
    EXPECT_EQ(w.log().count(LogLevel::Error), 1);
    EXPECT_TRUE(shadow->activeSelf());
}

}  // namespace
}  // namespace iw::test
