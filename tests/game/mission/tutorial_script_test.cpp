#include "game/mission/tutorial_script.h"

#include <gtest/gtest.h>

#include "tests/game/mission/tutorial_scene.h"

namespace iw::test {
namespace {

constexpr float kFrame = TutorialScene::kFrame;

// A wait of `s` seconds ends in the first frame whose clock has reached it: `until` measures
// whole frames, so it reports s or one frame more, as the clock's rounding falls.
void expectWaitOf(float took, float s) {
    EXPECT_GE(took, s - 1e-4f);
    EXPECT_LE(took, s + kFrame + 1e-4f);
}

struct ControlCase {
    int controlNumber;
    bool chooseControlShown;
    bool upitnikShown;
};

TEST(TutorialScript, OpensTheControlChoiceOnlyForAFirstTimePlayer) {
    const ControlCase cases[] = {
        {0, true, true},     // never chosen: both panels open
        {1, false, false},   // free roam chosen before
        {2, false, false},   // left-right chosen before
        {-1, false, true},   // not a value the game writes: both panels stay as the scene has them
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.controlNumber);
        TutorialScene t({.controlNumber = c.controlNumber});
        EXPECT_EQ(t.director->controllNumber, c.controlNumber);
        EXPECT_EQ(TutorialScene::shown(t.f.chooseControlIMG), c.chooseControlShown);
        EXPECT_EQ(TutorialScene::shown(t.upitnikIMG), c.upitnikShown);
    }
}

TEST(TutorialScript, AFirstTimePlayerPicksASchemeOnTheOpenedPanel) {
    TutorialScene t({.controlNumber = 0});
    ASSERT_TRUE(TutorialScene::shown(t.f.chooseControlIMG));
    EXPECT_FALSE(TutorialScene::click(t.f.chooseControlQuitBTN));   // OK waits for a pick
    EXPECT_TRUE(TutorialScene::click(t.freeRoamBTN));
    EXPECT_EQ(t.w().store().getInt(keys::ControlNumber), ChooseControl::kFreeRoam);
    EXPECT_TRUE(TutorialScene::click(t.f.chooseControlQuitBTN));
    EXPECT_FALSE(TutorialScene::shown(t.f.chooseControlIMG));
    EXPECT_TRUE(TutorialScene::click(t.upitnikBTN));
    EXPECT_FALSE(TutorialScene::shown(t.upitnikIMG));
}

TEST(TutorialScript, CreationSetsTheStationsUpAndSwitchesTheGunOff) {
    TutorialScene t;
    EXPECT_FALSE(t.f.gun->enabled());
    EXPECT_TRUE(TutorialScene::shown(t.tutorialEndIMG));
    EXPECT_FALSE(t.tutorialEndAnim->enabled());
    for (Entity* panel : {t.baloonEndIMG, t.baloonHitIMG, t.zeppelinIMG})
        EXPECT_TRUE(TutorialScene::shown(panel)) << panel->name();
    for (SpriteAnimator* anim : {t.hitAnim, t.endAnim, t.zeppelinAnim})
        EXPECT_FALSE(anim->enabled()) << anim->entity().name();
    EXPECT_FALSE(t.zeppelinMovement->enabled());
    for (Entity* hidden : {t.bombButton, t.baloonTrigeredIMG, t.tutorialEndText})
        EXPECT_FALSE(TutorialScene::shown(hidden)) << hidden->name();
    EXPECT_EQ(t.errors(), "");
}

// The whole training as a player meets it, every station reached by the ship through real contacts.
TEST(TutorialScript, TheTrainingRunsFromTheFirstBalloonsToTheVictoryPanel) {
    TutorialScene t;
    World& w = t.w();

    // Frozen behind the start panel: nothing scrolls.
    t.frames(10);
    EXPECT_FLOAT_EQ(t.background->transform.position().y, 0.0f);
    t.startMission();

    // First balloon station: the background stops with its panel up.
    ASSERT_GT(t.until([&] { return TutorialScene::shown(t.baloonTrigeredIMG); }, 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.0f);
    EXPECT_EQ(t.baloonTrigger->triggeredInt, 1);
    const float stoppedAt = t.background->transform.position().y;
    t.frames(15);
    EXPECT_FLOAT_EQ(t.background->transform.position().y, stoppedAt);

    // Its button: the panel goes, the background runs and the first group appears 1 s later.
    ASSERT_TRUE(TutorialScene::click(t.baloonContinueBTN));
    EXPECT_FALSE(TutorialScene::shown(t.baloonTrigeredIMG));
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 1.0f);
    expectWaitOf(t.until([&] { return t.made["BaloonHolder"] > 0; }, 2.0f), 1.0f);
    ASSERT_EQ(t.made["BaloonHolder"], 1);
    Entity* groupOne = w.findTagged("Baloon")->parent();
    EXPECT_EQ(groupOne->transform.position(), TutorialScene::kSpawnPoint);
    EXPECT_EQ(t.balloonsInPlay(), 2);

    // Balloon-end station: the ship flies between the balloons into the zone on top of the group.
    ASSERT_GT(t.until([&] { return t.endAnim->enabled(); }, 15.0f), 0.0f);
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.0f);
    EXPECT_EQ(t.balloonsInPlay(), 2);   // unshot: the gun has been off all along
    EXPECT_EQ(t.made["Shot"], 0);
    t.seconds(0.3f);
    EXPECT_FALSE(groupOne->activeSelf());
    EXPECT_EQ(t.balloonsInPlay(), 0);
    EXPECT_TRUE(t.f.ship->activeSelf());

    // Its button: the second group and the bomb button 1 s later.
    ASSERT_TRUE(TutorialScene::click(t.baloonEndBTN));
    EXPECT_FALSE(TutorialScene::shown(t.baloonEndIMG));
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 1.0f);
    expectWaitOf(t.until([&] { return TutorialScene::shown(t.bombButton); }, 2.0f), 1.0f);
    EXPECT_EQ(t.made["BaloonHolderTwo"], 1);
    EXPECT_EQ(t.balloonsInPlay(), 2);

    // A bomb from the button bursts both balloons in the ship's lane.
    ASSERT_TRUE(TutorialScene::click(t.bombButton));
    EXPECT_EQ(t.made["BombBlast"], 1);
    ASSERT_GT(t.until([&] { return t.balloonsInPlay() == 0; }, 3.0f), 0.0f);
    EXPECT_EQ(t.audio().plays("Balloon"), 2);
    EXPECT_EQ(t.made["BaloonBurst"], 2);
    EXPECT_TRUE(t.f.ship->activeSelf());
    EXPECT_EQ(t.made["Shot"], 0);

    // Zeppelin station: stop, its animation, the bomb button hidden.
    ASSERT_GT(t.until([&] { return t.zeppelinAnim->enabled(); }, 25.0f), 0.0f);
    EXPECT_TRUE(t.zeppelinZone->zeppelinIsTriggered);
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.0f);
    EXPECT_FALSE(TutorialScene::shown(t.bombButton));
    EXPECT_EQ(t.zeppelinZone->triggeredInt, 1);
    EXPECT_EQ(t.made["Shot"], 0);

    // Its button: the gun comes on at once, the zeppelin takes off 1 s later.
    ASSERT_TRUE(TutorialScene::click(t.zeppelinBTN));
    EXPECT_FALSE(TutorialScene::shown(t.zeppelinIMG));
    EXPECT_TRUE(t.f.gun->enabled());
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 1.0f);
    expectWaitOf(t.until([&] { return t.zeppelinMovement->enabled(); }, 2.0f), 1.0f);
    EXPECT_EQ(t.zeppelin->transform.position(), TutorialScene::kZeppelinHome);   // it moves from the next tick
    EXPECT_GT(t.made["Shot"], 0);

    // The fight: the shots bring it down as it crosses the ship's lane.
    Handle<Entity> zeppelin = *t.zeppelin;
    ASSERT_GT(t.until([&] { return !zeppelin; }, 30.0f), 0.0f);
    EXPECT_EQ(t.made["ZeppelinExplosion"], 1);
    EXPECT_GE(t.audio().plays("EnemyExplode"), 1);

    // The end animation and text 0.5 s after the zeppelin's removal; the background stops.
    // The wait starts at the first tick that finds the zeppelin gone, one frame after its removal.
    EXPECT_FALSE(t.tutorialEndAnim->enabled());
    expectWaitOf(t.until([&] { return t.tutorialEndAnim->enabled(); }, 1.0f) - kFrame, 0.5f);
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.0f);
    EXPECT_TRUE(TutorialScene::shown(t.tutorialEndText));

    // The end panel's button brings up the mission's victory panel, whose button opens zone One.
    ASSERT_TRUE(TutorialScene::click(t.tutorialEndBTN));
    EXPECT_FALSE(TutorialScene::shown(t.tutorialEndIMG));
    EXPECT_TRUE(TutorialScene::shown(t.f.bossDefeatIMG));
    // Each zone fired once, however long the run went on.
    EXPECT_EQ(t.baloonTrigger->triggeredInt, 1);
    EXPECT_EQ(t.zeppelinZone->triggeredInt, 1);
    EXPECT_TRUE(t.f.ship->activeSelf());
    EXPECT_EQ(t.errors(), "");
    ASSERT_TRUE(TutorialScene::click(t.f.nextMissionBTN));
    EXPECT_EQ(w.store().getInt(keys::UnlockedNumber), 1);
    t.f.frames(1);
    EXPECT_EQ(t.f.scene(), "SceneOne");
}

TEST(TutorialScript, TheEndStateIsReappliedOnEveryTickOnceTheZeppelinIsGone) {
    TutorialScene t;
    t.startMission();
    t.w().destroy(*t.zeppelin);
    t.seconds(0.6f);
    ASSERT_TRUE(TutorialScene::shown(t.tutorialEndText));
    // Whatever undoes it, a sequence started 0.5 s before puts it back within a frame.
    t.bgScroll->scrollSpeed = 1.0f;
    t.tutorialEndText->setActive(false);
    t.frames(1);
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.0f);
    EXPECT_TRUE(TutorialScene::shown(t.tutorialEndText));
}

TEST(TutorialScript, TheBackgroundStopsByItselfAtItsEnd) {
    TutorialScene t;
    t.startMission();
    // Well past both zones, still running.
    t.background->transform.setPosition({0, -68.0f, 0});
    ASSERT_GT(t.until([&] { return t.bgScroll->scrollSpeed == 0.0f; }, 2.0f), 0.0f);
    const float end = t.background->transform.position().y;
    EXPECT_LE(end, TutorialScript::kBackgroundEnd);
    EXPECT_GT(end, TutorialScript::kBackgroundEnd - 2 * kFrame);
    // A station's button cannot start it again.
    t.baloonTrigger->ContinueScroll();
    t.frames(10);
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.0f);
    EXPECT_LE(t.background->transform.position().y, end);
    EXPECT_GT(t.background->transform.position().y, end - 2 * kFrame);
}

TEST(TutorialScript, TheGunFollowsItsSwitchesAndOtherwiseStaysOff) {
    TutorialScene t;
    t.startMission();
    t.seconds(1.0f);
    EXPECT_EQ(t.made["Shot"], 0);
    ASSERT_TRUE(t.director->callOperation("EnablePlayerFireController"));
    EXPECT_TRUE(t.f.gun->enabled());
    t.seconds(1.0f);
    const int fired = t.made["Shot"];
    EXPECT_GT(fired, 0);
    ASSERT_TRUE(t.director->callOperation("DisablePlayerFireController"));
    t.seconds(1.0f);
    EXPECT_EQ(t.made["Shot"], fired);
}

TEST(TutorialScript, TheHitPanelDetectorHidesThePanelAfterATenthOfASecond) {
    TutorialScene t;
    t.startMission();
    ASSERT_TRUE(t.director->callOperation("BaloonIMGDetect"));
    expectWaitOf(t.until([&] { return !TutorialScene::shown(t.baloonHitIMG); }, 1.0f), 0.1f);
}

TEST(TutorialScript, AZeppelinShotDownBeforeTakeOffIsNoError) {
    TutorialScene t;
    t.startMission();
    t.director->ActivateZeppelin();
    t.w().destroy(*t.zeppelin);
    t.seconds(1.5f);
    EXPECT_EQ(t.errors(), "");
    EXPECT_TRUE(t.tutorialEndAnim->enabled());
}

}  // namespace
}  // namespace iw::test
