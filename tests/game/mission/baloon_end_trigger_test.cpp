/*
 * Checks the zone at the end of a balloon group: when the ship touches it, the background stops,
 * the end panel's animation starts and the group is hidden shortly after. EndStation calls the
 * first group and leaves the background scrolling, which brings the zone to the ship. The contact
 * tests then wait for triggeredInt to rise before they look at the effects.
 */
#include "game/mission/baloon_end_trigger.h"

#include <gtest/gtest.h>

#include "tests/game/mission/tutorial_scene.h"

namespace iw::test {
namespace {

constexpr float kFrame = TutorialScene::kFrame;

// The first group, called for straight away, and its balloon-end zone.
struct EndStation {
    TutorialScene t;
    Entity* group = nullptr;
    BaloonEndTrigger* zone = nullptr;

    EndStation() {
        t.startMission();
        t.bgScroll->scrollSpeed = 0.0f;   // the first balloon zone stays away
        t.director->BaloonsTriger();
        t.until([&] { return t.made["BaloonHolder"] > 0; }, 2.0f);
        // A balloon's parent is its holder, which also has the end zone as a child, so one tagged
        // balloon is enough to find both.
        group = t.w().findTagged("Baloon")->parent();
        zone = group->findChild("BaloonEndZone")->get<BaloonEndTrigger>();
        t.bgScroll->scrollSpeed = 1.0f;
    }
};

TEST(BaloonEndTrigger, FindsTheBackgroundAndItsPanelWhenCreated) {
    EndStation s;
    EXPECT_EQ(s.zone->bgScroll.get(), s.t.bgScroll);
    EXPECT_EQ(s.zone->baloonEndIMG.get(), s.t.baloonEndIMG);
    EXPECT_EQ(s.zone->animTwo.get(), s.t.endAnim);
    EXPECT_EQ(s.zone->baloonHolder.get(), s.group);
    EXPECT_EQ(s.zone->triggeredInt, 0);
}

TEST(BaloonEndTrigger, StopsAndTakesTheWholeGroupAwayAFifthOfASecondLater) {
    EndStation s;
    ASSERT_GT(s.t.until([&] { return s.zone->triggeredInt > 0; }, 15.0f), 0.0f);
    EXPECT_FLOAT_EQ(s.t.bgScroll->scrollSpeed, 0.0f);
    EXPECT_TRUE(s.t.endAnim->enabled());
    EXPECT_EQ(s.t.balloonsInPlay(), 2);
    const float took = s.t.until([&] { return !s.group->activeSelf(); }, 1.0f);
    EXPECT_GE(took, BaloonEndTrigger::kRemoveDelay - 1e-4f);
    // Removal can only be seen at the end of a frame, so it may appear up to one frame late. The
    // 1e-4 absorbs rounding in the summed frame times.
    EXPECT_LE(took, BaloonEndTrigger::kRemoveDelay + kFrame + 1e-4f);
    // Both balloons still exist, unburst, but are gone from the battlefield.
    EXPECT_EQ(s.t.balloonsInPlay(), 0);
    EXPECT_EQ(s.t.audio().plays("Balloon"), 0);
    EXPECT_TRUE(s.t.f.ship->activeSelf());
}

TEST(BaloonEndTrigger, FiresOnTheShipsFirstContactOnly) {
    EndStation s;
    ASSERT_GT(s.t.until([&] { return s.zone->triggeredInt > 0; }, 15.0f), 0.0f);
    // Puts both effects of the first contact back by hand, so a second firing would show as an
    // enabled animation or a speed of 0.
    s.t.endAnim->setEnabled(false);
    s.t.bgScroll->scrollSpeed = 0.25f;
    // Out and back in while the zone still overlaps the ship.
    s.t.f.ship->setActive(false);
    s.t.frames(1);
    s.t.f.ship->setActive(true);
    s.t.frames(1);
    EXPECT_EQ(s.zone->triggeredInt, 1);
    EXPECT_FALSE(s.t.endAnim->enabled());
    EXPECT_FLOAT_EQ(s.t.bgScroll->scrollSpeed, 0.25f);
}

TEST(BaloonEndTrigger, APanelHiddenWhenTheZoneWasCreatedIsFoundAtTheStop) {
    TutorialScene t;
    t.startMission();
    t.bgScroll->scrollSpeed = 0.0f;
    // Hidden before the group is created, so the zone's first lookup comes back empty. The panel
    // is shown again before the contact, when the zone must look once more.
    t.baloonEndIMG->setActive(false);
    t.director->BaloonsTriger();
    t.until([&] { return t.made["BaloonHolder"] > 0; }, 2.0f);
    auto* zone = t.w().findTagged("Baloon")->parent()->findChild("BaloonEndZone")->get<BaloonEndTrigger>();
    EXPECT_FALSE(zone->animTwo);
    t.baloonEndIMG->setActive(true);
    ASSERT_GT(t.until([&] { return zone->triggeredInt > 0; }, 15.0f), 0.0f);
    EXPECT_TRUE(t.endAnim->enabled());
    EXPECT_EQ(t.errors(), "");
}

}  // namespace
}  // namespace iw::test
