#include "game/mission/baloon_trigger.h"

#include <gtest/gtest.h>

#include "tests/game/mission/tutorial_scene.h"

namespace iw::test {
namespace {

// Takes the ship out of the zone and back in while the two still overlap: the contact begins anew.
void reenter(TutorialScene& t) {
    t.f.ship->setActive(false);
    t.frames(1);
    t.f.ship->setActive(true);
    t.frames(2);
}

TEST(BaloonTrigger, FiresOnTheShipsFirstContactOnly) {
    TutorialScene t;
    t.startMission();
    ASSERT_GT(t.until([&] { return t.baloonTrigger->triggeredInt > 0; }, 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.0f);
    EXPECT_TRUE(TutorialScene::shown(t.baloonTrigeredIMG));
    EXPECT_EQ(t.baloonTrigger->triggeredInt, 1);

    // The same ship through the same zone again: nothing.
    t.baloonTrigeredIMG->setActive(false);
    t.bgScroll->scrollSpeed = 0.25f;
    reenter(t);
    EXPECT_EQ(t.baloonTrigger->triggeredInt, 1);
    EXPECT_FALSE(TutorialScene::shown(t.baloonTrigeredIMG));
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.25f);
}

TEST(BaloonTrigger, OnlyTheShipSetsItOff) {
    for (const char* tag : {"PlayerBullet", "Bomb", "Enemy", "Baloon", "Untagged"}) {
        SCOPED_TRACE(tag);
        TutorialScene t;
        t.startMission();
        t.bgScroll->scrollSpeed = 0.0f;   // the zone stays where it is, away from the ship
        Entity& visitor = t.w().createEntity("visitor");
        visitor.setTag(tag);
        visitor.transform.setPosition(t.baloonTrigger->transform().position());
        visitor.add<CircleCollider2D>(0.3f, true);
        t.frames(3);
        EXPECT_EQ(t.baloonTrigger->triggeredInt, 0);
        EXPECT_FALSE(TutorialScene::shown(t.baloonTrigeredIMG));
    }
}

TEST(BaloonTrigger, ContinueScrollRunsTheBackgroundAgain) {
    TutorialScene t;
    t.startMission();
    ASSERT_GT(t.until([&] { return t.baloonTrigger->triggeredInt > 0; }, 10.0f), 0.0f);
    ASSERT_TRUE(t.baloonTrigger->callOperation("ContinueScroll"));
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 1.0f);
    const float y = t.background->transform.position().y;
    t.seconds(1.0f);
    EXPECT_NEAR(t.background->transform.position().y, y - 1.0f, 0.05f);
}

}  // namespace
}  // namespace iw::test
