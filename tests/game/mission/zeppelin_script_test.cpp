#include "game/mission/zeppelin_script.h"

#include <gtest/gtest.h>

#include "tests/game/mission/tutorial_scene.h"

namespace iw::test {
namespace {

// The zeppelin zone close above the ship, the first balloon zone far away.
constexpr TutorialOptions kZeppelinFirst{.firstStop = 60.0f, .zeppelinStop = 1.0f};

TEST(ZeppelinScript, FindsItsPanelAndTheBackgroundWhenCreated) {
    TutorialScene t;
    EXPECT_FALSE(t.zeppelinZone->zeppelinIsTriggered);
    EXPECT_EQ(t.zeppelinZone->triggeredInt, 0);
    EXPECT_EQ(t.zeppelinZone->zeppelinIMG.get(), t.zeppelinIMG);
    EXPECT_EQ(t.zeppelinZone->animThree.get(), t.zeppelinAnim);
    EXPECT_EQ(t.zeppelinZone->bgScroll.get(), t.bgScroll);
    // The director hid the bomb button just before: there is none to find yet.
    EXPECT_FALSE(t.zeppelinZone->bombBTN);
}

TEST(ZeppelinScript, StopsStartsThePanelAndHidesTheBombButtonOnce) {
    TutorialScene t(kZeppelinFirst);
    t.startMission();
    t.bombButton->setActive(true);   // as the second balloon group shows it
    ASSERT_GT(t.until([&] { return t.zeppelinZone->triggeredInt > 0; }, 10.0f), 0.0f);
    EXPECT_TRUE(t.zeppelinZone->zeppelinIsTriggered);
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.0f);
    EXPECT_TRUE(t.zeppelinAnim->enabled());
    EXPECT_FALSE(TutorialScene::shown(t.bombButton));
    EXPECT_EQ(t.zeppelinZone->bombBTN.get(), t.bombButton);

    // Through the zone again: nothing.
    t.zeppelinAnim->setEnabled(false);
    t.bombButton->setActive(true);
    t.bgScroll->scrollSpeed = 0.25f;
    t.f.ship->setActive(false);
    t.frames(1);
    t.f.ship->setActive(true);
    t.frames(2);
    EXPECT_EQ(t.zeppelinZone->triggeredInt, 1);
    EXPECT_FALSE(t.zeppelinAnim->enabled());
    EXPECT_TRUE(TutorialScene::shown(t.bombButton));
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.25f);
}

TEST(ZeppelinScript, ABombButtonNeverShownNeedsNoHiding) {
    TutorialScene t(kZeppelinFirst);
    t.startMission();
    ASSERT_GT(t.until([&] { return t.zeppelinZone->triggeredInt > 0; }, 10.0f), 0.0f);
    EXPECT_TRUE(t.zeppelinAnim->enabled());
    EXPECT_FALSE(TutorialScene::shown(t.bombButton));
    EXPECT_EQ(t.errors(), "");
}

}  // namespace
}  // namespace iw::test
