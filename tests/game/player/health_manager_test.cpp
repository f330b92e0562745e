/*
 * Plays short missions in the shared fixture and checks what a hit, a heal, a pick-up and the loss
 * of the last heart do to the ship's health and to the sounds, effects and notices tied to it.
 * Each case builds its own scene, so nothing carries over from one to the next. A hit or a pick-up
 * is set up first, then at least one frame is stepped before the outcome is read. Times are
 * counted in frames at 30 per second, so the 0.2 s grace period is 6 frames.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/support/mission_fixture.h"

namespace iw::test {
namespace {

const glm::vec3 kStart(0.0f, -3.4f, 0.0f);

// A running mission whose ship has the given hearts.
struct Running : MissionFixture {
    // The hearts are set before the first frame and the click on the start button, so the mission
    // begins with them. The audio record is cleared last, so that plays() counts from the running
    // mission onwards.
    explicit Running(int hearts = 3, int maxHearts = 3, int minHearts = 0) {
        health->currentHealth = hearts;
        health->maxHealth = maxHearts;
        health->minHealth = minHearts;
        frames(1);
        click(startBTN);
        frames(1);
        audio->clear();
    }
};

TEST(HealthManager, HitsWithinTheGracePeriodCostOneHeart) {
    struct Case {
        int framesApart;   // at 30 frames per second
        int heartsLeft;
    };
    // With 3 frames between them the second hit falls inside the 0.2 s grace period and is
    // ignored, leaving 3 - 1 = 2 hearts. With 9 frames both land, leaving 3 - 2 = 1.
    const Case cases[] = {{3, 2}, {9, 1}};   // 0.1 s and 0.3 s apart
    for (const Case& c : cases) {
        Running f;
        f.hitShip();
        f.frames(c.framesApart);
        f.hitShip();
        f.frames(2);
        EXPECT_EQ(f.health->currentHealth, c.heartsLeft) << c.framesApart << " frames apart";
        // 3 - heartsLeft is the number of hits that landed, so an ignored hit must add neither a
        // sound nor an effect.
        EXPECT_EQ(f.audio->plays("PlayerHit"), 3 - c.heartsLeft);
        EXPECT_EQ(f.spawnedEffects["hitEffect"], 3 - c.heartsLeft);
    }
}

TEST(HealthManager, LandedHitReturnsTheShipAndTimesItsRecovery) {
    Running f;
    f.health->testPropertiesTwo.strength = 0.5f;
    f.health->testPropertiesTwo.speed = 20.0f;
    f.health->testPropertiesTwo.duration = 1.0f;
    // Moved off the start first, otherwise the return to kStart could not be told from standing
    // still.
    f.ship->transform.setPosition({1.5f, 2.0f, 0.0f});
    f.hitShip();
    f.frames(1);

    EXPECT_EQ(f.health->currentHealth, 2);
    EXPECT_EQ(f.ship->transform.position(), kStart);
    EXPECT_TRUE(f.health->isHit);
    EXPECT_TRUE(f.health->respawning);
    EXPECT_TRUE(MissionFixture::shown(f.respawnParticle));
    EXPECT_EQ(f.spawnedEffects["hitEffect"], 1);
    EXPECT_EQ(f.spawnedEffects["respawnEffect"], 1);
    f.frames(1);
    EXPECT_NE(f.shake->entity().transform.localPosition(), glm::vec3(0.0f)) << "the hit shakes the camera";

    // Immune for 0.2 s, no control for 0.5 s, the respawn effect for 2 s.
    f.frames(5);   // 0.2 s after the hit
    // Counted from the frame that took the hit, 1 + 5 = 6 frames make 0.2 s. The next two checks
    // fall at 15 frames for 0.5 s and 60 frames for 2 s.
    EXPECT_FALSE(f.health->isHit);
    EXPECT_TRUE(f.health->respawning);
    f.frames(9);   // 0.5 s
    EXPECT_FALSE(f.health->respawning);
    EXPECT_TRUE(MissionFixture::shown(f.respawnParticle));
    f.frames(45);  // 2 s
    EXPECT_FALSE(MissionFixture::shown(f.respawnParticle));
    EXPECT_TRUE(f.w.log().lines().empty());
}

// A scene without its camera shake or its sound registry loses only the shake or the sound of a
// hit: the heart, the return to the start and the end of the grace period all still happen.
TEST(HealthManager, AMissingShakeOrSoundRegistrySkipsOnlyThatStepOfAHit) {
    const struct {
        const char* what;
        // A function rather than a pointer, because the entity to remove exists only once the case
        // has built its own scene.
        Entity* (*gone)(Running&);
    } cases[] = {
        {"no camera shake", [](Running& f) { return &f.shake->entity(); }},
        {"no sound registry", [](Running& f) { return f.sceneManagerEntity; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Running f;
        f.w.destroy(*c.gone(f));
        // Lets the removal finish before the ship is hit.
        f.frames(1);
        f.ship->transform.setPosition({1.0f, 0.0f, 0.0f});
        f.hitShip();
        f.frames(1);
        EXPECT_EQ(f.health->currentHealth, 2);
        EXPECT_EQ(f.ship->transform.position(), kStart);
        f.frames(6);   // past the 0.2 s grace period
        EXPECT_FALSE(f.health->isHit);
        f.hitShip();
        f.frames(1);
        EXPECT_EQ(f.health->currentHealth, 1) << "the ship must not stay immune";
        EXPECT_EQ(f.w.log().count(LogLevel::Error), 0);
    }
}

TEST(HealthManager, HitAtMinHealthOnlyClampsAndFlashesTheLastLife) {
    // Current and minimum health are both 1, so the hit has no heart to take even though no grace
    // period is running.
    Running f(1, 3, 1);
    f.ship->transform.setPosition({1.0f, 1.0f, 0.0f});
    f.hitShip();
    f.frames(1);
    EXPECT_EQ(f.health->currentHealth, 1);
    EXPECT_EQ(f.audio->plays("PlayerHit"), 0);
    EXPECT_EQ(f.ship->transform.position(), glm::vec3(1.0f, 1.0f, 0.0f)) << "an ignored hit does not move the ship";
    EXPECT_FALSE(f.health->respawning);
    // The warning signs come on although the hit cost nothing: they follow from being at one
    // heart, not from losing one.
    EXPECT_TRUE(MissionFixture::shown(f.lastLife));
    EXPECT_TRUE(MissionFixture::shown(f.smoke));
}

TEST(HealthManager, LastHeartSmokesUntilHealed) {
    Running f(2);
    f.hitShip();
    f.frames(1);
    // The remaining checks all assume one heart, so the test stops here if the hit did not land.
    ASSERT_EQ(f.health->currentHealth, 1);
    EXPECT_TRUE(MissionFixture::shown(f.smoke));
    EXPECT_TRUE(MissionFixture::shown(f.lastLife));

    f.frames(21);   // 0.7 s after the hit
    EXPECT_FALSE(MissionFixture::shown(f.lastLife)) << "the notice flashes for 0.7 s";
    EXPECT_TRUE(MissionFixture::shown(f.smoke)) << "the smoke stays";

    // An ignored hit at one heart flashes the notice again.
    f.health->isHit = true;
    f.hitShip();
    f.frames(1);
    EXPECT_EQ(f.health->currentHealth, 1);
    EXPECT_TRUE(MissionFixture::shown(f.lastLife));
    f.health->isHit = false;

    // Going from 1 to 2 hearts must put out the smoke, which the passing of time alone did not do.
    f.dropPickUp("HeartUp");
    f.frames(1);
    EXPECT_EQ(f.health->currentHealth, 2);
    EXPECT_FALSE(MissionFixture::shown(f.smoke));
    EXPECT_TRUE(MissionFixture::shown(f.lifePlus));
    f.frames(21);
    EXPECT_FALSE(MissionFixture::shown(f.lifePlus));
}

TEST(HealthManager, HealthIsClampedOnlyWhenItNextChanges) {
    struct Case {
        const char* what;
        int before;
        bool heal;        // a heart pick-up, else a hit
        int after;
    };
    // Healing at the ceiling gives 3 + 1 = 4, and healing from the bonus gives 5 + 1 = 6; both are
    // cut to 3.
    const Case cases[] = {
        {"heal at full health", 3, true, 3},
        {"heal below full", 2, true, 3},
        {"hit from the start bonus", 5, false, 3},   // 5 - 1 clamped to the ceiling
        {"heal from the start bonus", 5, true, 3},
    };
    for (const Case& c : cases) {
        Running f(c.before);
        f.frames(2);
        EXPECT_EQ(f.health->currentHealth, c.before) << c.what << ": nothing clamps it until it changes";
        if (c.heal)
            f.dropPickUp("HeartUp");
        else
            f.hitShip();
        f.frames(1);
        EXPECT_EQ(f.health->currentHealth, c.after) << c.what;
        // The notice confirms the pick-up itself, so it is expected even where the heart count
        // stays the same or drops.
        if (c.heal) {
            EXPECT_TRUE(MissionFixture::shown(f.lifePlus)) << c.what;
        }
    }
}

TEST(HealthManager, HeartRowShowsExactlyTheCurrentHealth) {
    // 5 lies above the maximum of 3, which shows that the row follows the current health and not
    // the maximum. 0 checks that every image turns empty.
    for (int hearts : {5, 3, 1, 0}) {
        Running f(hearts);
        EXPECT_EQ(f.fullHearts(), hearts);
        for (int i = 0; i < MissionFixture::kHeartImages; ++i)
            EXPECT_EQ(f.hearts[i]->sprite, i < hearts ? "full" : "empty") << hearts << " hearts, image " << i;
    }
}

TEST(HealthManager, PickUpNoticesShowForPointSevenSeconds) {
    struct Case {
        const char* tag;
        // A pointer to member names the notice without a scene; each case applies it to the
        // fixture it has just built.
        Entity* MissionFixture::*notice;
    };
    const Case cases[] = {
        {"BombUp", &MissionFixture::bombUpPlus},
        {"ShotUp", &MissionFixture::shotUpPlus},
        {"StarUp", &MissionFixture::starUpPlus},
    };
    for (const Case& c : cases) {
        Running f;
        Entity* notice = f.*c.notice;
        EXPECT_FALSE(MissionFixture::shown(notice)) << c.tag;
        f.dropPickUp(c.tag);
        f.frames(1);
        EXPECT_TRUE(MissionFixture::shown(notice)) << c.tag;
        for (const Case& o : cases) {
            if (o.notice != c.notice) {
                EXPECT_FALSE(MissionFixture::shown(f.*o.notice)) << c.tag;
            }
        }
        // 20 frames after the one that took the pick-up are 0.667 s, so the notice is still up.
        // The next frame reaches 0.7 s and hides it.
        f.frames(20);
        EXPECT_TRUE(MissionFixture::shown(notice)) << c.tag << " still within 0.7 s";
        f.frames(1);
        EXPECT_FALSE(MissionFixture::shown(notice)) << c.tag;
    }
}

TEST(HealthManager, SecondPickUpsNoticeEndsWithTheFirst) {
    Running f;
    f.dropPickUp("ShotUp");
    f.frames(12);   // 0.4 s later a second one
    f.ship->transform.setPosition({1.0f, 0.0f, 0.0f});
    f.dropPickUp("ShotUp");
    f.frames(1);
    ASSERT_TRUE(MissionFixture::shown(f.shotUpPlus));
    // 12 + 9 = 21 frames since the first pick-up was taken, but only 9, or 0.3 s, since the
    // second: the second does not extend the notice.
    f.frames(9);    // 0.7 s after the first
    EXPECT_FALSE(MissionFixture::shown(f.shotUpPlus));
}

TEST(HealthManager, DestroyedShipExplodesForOneSecondThenGoesOff) {
    Running f(1);
    const float layoutY = f.layout->transform.position().y;
    f.frames(3);
    EXPECT_LT(f.layout->transform.position().y, layoutY) << "the layout scrolls while the ship lives";

    f.hitShip();
    f.frames(1);
    ASSERT_EQ(f.health->currentHealth, 0);
    EXPECT_EQ(f.scrolling->scrollSpeed, 0.0f);
    const float stoppedY = f.layout->transform.position().y;
    // 28 frames after the fatal one are 0.933 s, just short of the 1 s delay. With the fatal frame
    // itself that makes 29 explosions.
    f.frames(28);
    EXPECT_EQ(f.spawnedEffects["explosion"], 29) << "one explosion per frame tick";
    EXPECT_FALSE(f.health->playerDead);
    EXPECT_TRUE(f.ship->activeSelf());
    EXPECT_EQ(f.layout->transform.position().y, stoppedY);

    f.frames(2);   // 1 s after the fatal hit
    EXPECT_TRUE(f.health->playerDead);
    EXPECT_FALSE(f.ship->activeSelf());
    const int explosions = f.spawnedEffects["explosion"];
    f.frames(60);
    EXPECT_EQ(f.spawnedEffects["explosion"], explosions) << "a ship switched off no longer ticks";
    // By now 30 + 60 = 90 frames, or 3 s, have passed since the hit. The effect would have been
    // hidden at 2 s had the ship still been active.
    EXPECT_TRUE(f.respawnParticle->activeSelf()) << "its 2-s sequence ended with the ship";
    EXPECT_EQ(f.w.log().count(LogLevel::Error), 0);
}

TEST(HealthManager, DeathWaitsWhileTimeIsFrozen) {
    Running f(1);
    f.hitShip();
    f.frames(1);
    ASSERT_EQ(f.health->currentHealth, 0);
    f.w.setTimeScale(0.0f);
    // 90 frames would be 3 s of running time, three times the delay, yet the countdown must not
    // move at time scale 0.
    f.frames(90);
    EXPECT_FALSE(f.health->playerDead);
    EXPECT_TRUE(f.ship->activeSelf());
    EXPECT_GE(f.spawnedEffects["explosion"], 90) << "frame ticks still run while frozen";

    f.w.setTimeScale(1.0f);
    // The countdown goes on from where it stopped: 28 more frames bring it to 0.933 s, and the 2
    // after that complete the second.
    f.frames(28);
    EXPECT_FALSE(f.health->playerDead);
    f.frames(2);
    EXPECT_TRUE(f.health->playerDead);
    EXPECT_FALSE(f.ship->activeSelf());
}

}  // namespace
}  // namespace iw::test
