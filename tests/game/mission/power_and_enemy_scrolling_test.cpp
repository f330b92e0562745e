#include "game/mission/power_and_enemy_scrolling.h"

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "tests/game/mission/boss_approach_scene.h"

namespace iw::test {
namespace {

// The layout carries the trigger down onto the waiting ship, as a mission does.
struct ScrollingScene {
    Entity* layout = nullptr;
    PowerAndEnemyScrolling* scrolling = nullptr;
    BossApproachScene s{[this](BossApproachScene& scene) {
        layout = &scene.w.createEntity("layout");
        layout->transform.setPosition({0.0f, 0.0f, 0.0f});
        scene.triggerEntity->setParent(layout);
        scrolling = &layout->add<PowerAndEnemyScrolling>();
        scrolling->bossTriggerObject = scene.triggerEntity;
    }};
};

TEST(PowerAndEnemyScrolling, LayoutScrollsDownUntilTheTriggerReachesTheShip) {
    ScrollingScene scene;
    BossApproachScene& s = scene.s;
    s.frames(32);
    EXPECT_NEAR(scene.layout->transform.position().y, -1.0f, 1e-4f);   // 1 unit per second
    EXPECT_FALSE(s.trigger->stopScrolling);
    // The trigger starts 5.4 units above the ship; the contact comes as its edge meets the ship.
    for (int i = 0; i < 32 * 10 && !s.trigger->stopScrolling; ++i) {
        scene.scrolling->scrollSpeed = 1.0f;   // the ship's health sets it every frame
        s.frames(1);
    }
    ASSERT_TRUE(s.trigger->stopScrolling);
    const float stoppedAt = scene.layout->transform.position().y;
    EXPECT_LT(stoppedAt, -4.5f);
    EXPECT_GT(stoppedAt, -5.4f);
    for (int i = 0; i < 100; ++i) {
        scene.scrolling->scrollSpeed = 1.0f;
        s.frames(1);
    }
    EXPECT_EQ(scene.layout->transform.position().y, stoppedAt);
}

TEST(PowerAndEnemyScrolling, MovesAlongItsOwnYAtScaledTime) {
    ScrollingScene scene;
    scene.layout->transform.setRotation(rotationZ(180.0f));
    scene.scrolling->scrollSpeed = 2.0f;
    scene.s.frames(16);
    EXPECT_NEAR(scene.layout->transform.position().y, 1.0f, 1e-4f);   // turned over: up the screen
    scene.scrolling->scrollSpeed = 0.0f;   // the ship was destroyed
    scene.s.frames(16);
    EXPECT_NEAR(scene.layout->transform.position().y, 1.0f, 1e-4f);
    scene.scrolling->scrollSpeed = 2.0f;
    scene.s.w.setTimeScale(0.0f);
    scene.s.frames(16);
    EXPECT_NEAR(scene.layout->transform.position().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace iw::test
