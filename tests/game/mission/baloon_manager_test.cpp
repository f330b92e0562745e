/*
 * Checks how a tutorial balloon loses health, bursts, and ends the run when it touches the ship.
 * Tagged visitors or the ship's own gun supply the hits, and physics delivers them while frames
 * are stepped. A burst is recognised by three signs: the balloon entity is gone, the "Balloon"
 * sound has played, and a BaloonBurst has been made.
 */
#include "game/mission/baloon_manager.h"

#include <gtest/gtest.h>

#include "tests/game/mission/tutorial_scene.h"

namespace iw::test {
namespace {

// Something tagged `tag` arrives on the balloon; the contact lands at the next physics step.
void touch(TutorialScene& t, Entity& balloon, const char* tag) {
    Entity& visitor = t.w().createEntity(std::string("visitor ") + tag);
    visitor.setTag(tag);
    visitor.transform.setPosition(balloon.transform.position());
    visitor.add<CircleCollider2D>(0.1f, true);
}

struct HitCase {
    const char* what;
    int givenBaloonHealth;
    std::vector<const char*> hits;   // one visitor each, all in the same frame
    bool bursts;
    int healthLeft;                  // when it does not burst
};

TEST(BaloonManager, BurstsWhenShotsAndBlastsUseUpItsHealth) {
    // Each shot or blast takes one point, so health 2 survives a single shot with 1 left but not a
    // shot and a blast together. Other tags take nothing.
    const HitCase cases[] = {
        {"one shot", 1, {"PlayerBullet"}, true, 0},
        {"one bomb blast", 1, {"Bomb"}, true, 0},
        {"one shot of two", 2, {"PlayerBullet"}, false, 1},
        {"a shot and a blast", 2, {"PlayerBullet", "Bomb"}, true, 0},
        {"an enemy is no hit", 1, {"Enemy"}, false, 1},
        {"nor is a pick-up", 1, {"HeartUp"}, false, 1},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialScene t;
        t.startMission();
        t.bgScroll->scrollSpeed = 0.0f;
        Entity& balloon = t.addBalloon({3.0f, 0.0f, 0.0f}, c.givenBaloonHealth);
        auto* manager = balloon.get<BaloonManager>();
        EXPECT_EQ(manager->balloonHealth, c.givenBaloonHealth);
        // The handle turns false once the balloon is destroyed, so it can be tested after a burst.
        // The plain manager pointer cannot, which is why it is read below only when the balloon
        // survived.
        Handle<Entity> alive = balloon;
        for (const char* tag : c.hits) touch(t, balloon, tag);
        t.frames(3);
        EXPECT_EQ(!alive, c.bursts);
        EXPECT_EQ(t.audio().plays("Balloon"), c.bursts ? 1 : 0);
        EXPECT_EQ(t.made["BaloonBurst"], c.bursts ? 1 : 0);
        if (!c.bursts) {
            EXPECT_EQ(manager->balloonHealth, c.healthLeft);
        }
        EXPECT_TRUE(t.f.ship->activeSelf());
        EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.0f);
    }
}

TEST(BaloonManager, TheShipsGunBurstsItOnlyOnceSwitchedOn) {
    TutorialScene t;
    t.startMission();
    t.bgScroll->scrollSpeed = 0.0f;
    Handle<Entity> balloon = t.addBalloon({0.0f, 2.0f, 0.0f});
    // A full second with the gun still off must leave the balloon whole; otherwise the burst after
    // switching it on would prove nothing.
    t.seconds(1.0f);
    EXPECT_TRUE(balloon);
    t.director->EnablePlayerFireController();
    ASSERT_GT(t.until([&] { return !balloon; }, 2.0f), 0.0f);
    EXPECT_EQ(t.audio().plays("Balloon"), 1);
    EXPECT_GE(t.made["ShotSpark"], 1);
}

// The second group comes down the ship's lane and nobody drops a bomb.
TEST(BaloonManager, TouchingTheShipEndsTheRunWithTheHitPanel) {
    TutorialScene t;
    t.startMission();
    t.bgScroll->scrollSpeed = 0.0f;
    t.director->BaloonsSecondWave();
    ASSERT_GT(t.until([&] { return t.balloonsInPlay() == 2; }, 2.0f), 0.0f);
    // The second wave has set the background moving again after the 0 above, so the later check
    // for 0 shows that the touch stopped it.
    ASSERT_FLOAT_EQ(t.bgScroll->scrollSpeed, 1.0f);
    // The ship is switched off, not destroyed, so its pointer can still be read here.
    ASSERT_GT(t.until([&] { return !t.f.ship->activeSelf(); }, 12.0f), 0.0f);
    EXPECT_TRUE(t.hitAnim->enabled());
    EXPECT_TRUE(TutorialScene::shown(t.baloonHitIMG));
    EXPECT_EQ(t.audio().plays("Balloon"), 1);
    EXPECT_FLOAT_EQ(t.bgScroll->scrollSpeed, 0.0f);
    EXPECT_EQ(t.made["BaloonBurst"], 1);
    // Gives the burst balloon one more frame to drop out of the count.
    t.frames(1);
    EXPECT_EQ(t.balloonsInPlay(), 1);   // the one that touched is gone; the other drifts on
    // No defeat panel: the hit panel is the way on.
    t.seconds(2.0f);
    EXPECT_FALSE(t.f.health->playerDead);
    EXPECT_EQ(t.audio().plays("Balloon"), 1);
    EXPECT_EQ(t.errors(), "");
}

TEST(BaloonManager, FindsTheTutorialsPiecesWhenCreated) {
    TutorialScene t;
    auto* manager = t.addBalloon({3.0f, 0.0f, 0.0f}).get<BaloonManager>();
    EXPECT_EQ(manager->bgScroll.get(), t.bgScroll);
    EXPECT_EQ(manager->baloonHitIMG.get(), t.baloonHitIMG);
    EXPECT_EQ(manager->anim.get(), t.hitAnim);
    EXPECT_EQ(manager->player.get(), t.f.ship);
    // No health was passed to addBalloon, so this is the default: one hit bursts it.
    EXPECT_EQ(manager->balloonHealth, 1);
}

}  // namespace
}  // namespace iw::test
