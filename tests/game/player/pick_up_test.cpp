/*
 * Lays pick-ups on or beside the ship of a running mission and checks what is taken, what it
 * changes and what is left alone. The scene adds a bomb to the fixture's ship, starts the mission,
 * and then place() builds a pick-up of the wanted kind. One frame later the ship has touched a
 * pick-up laid on it, so the tests read the value, sound, sparkle and notice from there. Every
 * case uses a fresh scene.
 */
#include "game/player/pick_up.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/bomb.h"
#include "game/player/bomb_up.h"
#include "game/player/health_up.h"
#include "game/player/shot_up.h"
#include "game/player/star_up.h"
#include "tests/support/mission_fixture.h"

namespace iw::test {
namespace {

// A running mission whose ship also carries its bomb; pick-ups are laid on the ship or beside it.
struct PickUpScene {
    MissionFixture m;
    Bomb* bomb = nullptr;

    PickUpScene() {
        {
            // The bomb and the objects it refers to are put together before the start button is
            // clicked, so the mission starts with them in place.
            World::BuildScope build(m.w);
            bomb = &m.ship->add<Bomb>();
            bomb->firePoint = m.w.createEntity("bombFirePoint", m.ship);
            bomb->regularBomb = makeTemplate("blast", [](Entity&) {});
            bomb->fireWait = 2.0f;
            bomb->bombParticleOne = m.w.createEntity("bombParticleOne", m.ship);
            bomb->bombParticleTwo = m.w.createEntity("bombParticleTwo", m.ship);
            bomb->bombParticleThree = m.w.createEntity("bombParticleThree", m.ship);
            bomb->imageCooldown = m.w.createEntity("cooldown").add<Image>();
            bomb->bombCountTxt = m.w.createEntity("bombCount").add<RichText>();
        }
        EXPECT_TRUE(MissionFixture::click(m.startBTN));
        m.frames(2);
    }

    // A pick-up of kind P `offset` away from the ship, with a sparkle tagged "Sparkle".
    template <class P>
    Entity& place(const char* tag, TemplateRef P::*particle, glm::vec3 offset = {0, 0, 0}) {
        // One body serves all four kinds: the kinds name their sparkle field differently, so the
        // caller passes a pointer to that member. With the default zero offset the trigger circle
        // lies right over the ship.
        World::BuildScope build(m.w);
        Entity& e = m.w.createEntity(tag);
        e.setTag(tag);
        e.transform.setPosition(m.ship->transform.position() + offset);
        e.add<CircleCollider2D>(0.2f, true);
        e.add<P>().*particle = makeTemplate("sparkle", [](Entity& s) { s.setTag("Sparkle"); });
        return e;
    }
    Entity& place(const std::string& tag, glm::vec3 offset = {0, 0, 0}) {
        if (tag == "HeartUp") return place<HealthUp>("HeartUp", &HealthUp::healthUpParticle, offset);
        if (tag == "ShotUp") return place<ShotUp>("ShotUp", &ShotUp::shotUpParticle, offset);
        if (tag == "BombUp") return place<BombUp>("BombUp", &BombUp::bombUpParticle, offset);
        // Any tag other than the three above ends up here, so a mistyped tag yields a star instead
        // of an error.
        return place<StarUp>("StarUp", &StarUp::starUpParticle, offset);
    }
};

struct Case {
    const char* what;
    const char* tag;
    const char* sound;
    // Both functions take the scene as an argument, since each case is run on one built after this
    // table.
    std::function<void(PickUpScene&)> before;
    std::function<int(PickUpScene&)> read;   // the value the pick-up changes
    int expected;
    const char* notice;                      // the ship's confirmation notice
};

TEST(PickUp, ShipTakesEachKindWithItsSoundEffectAndSparkle) {
    // Sounds are shared between kinds: hearts and stars play "LifeUp", shots and bombs play
    // "BombUp". A heart at full health stays at 3, while the shot level has no ceiling and goes
    // from 9 to 10.
    const Case cases[] = {
        {"heart", "HeartUp", "LifeUp", [](PickUpScene& s) { s.m.health->currentHealth = 2; },
         [](PickUpScene& s) { return s.m.health->currentHealth; }, 3, "lifePlus"},
        {"heart at full health", "HeartUp", "LifeUp", [](PickUpScene&) {},
         [](PickUpScene& s) { return s.m.health->currentHealth; }, 3, "lifePlus"},
        {"shot level 1", "ShotUp", "BombUp", [](PickUpScene&) {},
         [](PickUpScene& s) { return s.m.gun->shootPowerUp; }, 2, "shotUpPlus"},
        {"shot level 4 reaches the missiles", "ShotUp", "BombUp", [](PickUpScene& s) { s.m.gun->shootPowerUp = 4; },
         [](PickUpScene& s) { return s.m.gun->shootPowerUp; }, 5, "shotUpPlus"},
        {"shot level 9, no cap", "ShotUp", "BombUp", [](PickUpScene& s) { s.m.gun->shootPowerUp = 9; },
         [](PickUpScene& s) { return s.m.gun->shootPowerUp; }, 10, "shotUpPlus"},
        {"bomb", "BombUp", "BombUp", [](PickUpScene& s) { s.bomb->bombCount = 1; },
         [](PickUpScene& s) { return s.bomb->bombCount; }, 2, "bombUpPlus"},
        {"bomb with a full stock", "BombUp", "BombUp", [](PickUpScene&) {},
         [](PickUpScene& s) { return s.bomb->bombCount; }, 3, "bombUpPlus"},
        {"star", "StarUp", "LifeUp", [](PickUpScene&) {}, [](PickUpScene& s) { return s.m.score->Score; }, 10,
         "starUpPlus"},
    };
    for (const Case& c : cases) {
        PickUpScene s;
        c.before(s);
        Entity& pickUp = s.place(c.tag);
        // Position and handle are taken before the frame, because the pick-up is gone after it.
        // The handle can still be asked whether its entity exists; the reference must not be used
        // any more.
        const glm::vec3 at = pickUp.transform.position();
        const Handle<Entity> handle(pickUp);
        // This scene does not clear the audio record after the start, so the pick-up's sound is
        // measured as a difference.
        const int sounds = s.m.audio->plays(c.sound);
        s.m.frames(1);
        EXPECT_FALSE(handle.valid()) << c.what;
        EXPECT_EQ(s.m.audio->plays(c.sound), sounds + 1) << c.what;
        EXPECT_EQ(c.read(s), c.expected) << c.what;
        Entity* sparkle = s.m.w.findTagged("Sparkle");
        // Stops the test if there is no sparkle, as the next lines read through the pointer.
        ASSERT_NE(sparkle, nullptr) << c.what;
        EXPECT_EQ(sparkle->transform.position(), at) << c.what;
        EXPECT_EQ(sparkle->transform.rotation(), glm::quat(1, 0, 0, 0)) << c.what;
        // Wrapping one side in std::string compares the text and not the addresses of the two
        // literals.
        Entity* notice = c.notice == std::string("lifePlus")     ? s.m.lifePlus
                         : c.notice == std::string("shotUpPlus") ? s.m.shotUpPlus
                         : c.notice == std::string("bombUpPlus") ? s.m.bombUpPlus
                                                                 : s.m.starUpPlus;
        EXPECT_TRUE(notice->activeSelf()) << c.what;
        // A stock pushed to 4 is back at 3 after the bomb's next tick, and nothing else drifts.
        s.m.frames(3);
        EXPECT_EQ(c.read(s), c.expected) << c.what;
    }
}

// Without a score keeper in the scene a star still goes, with its sound and sparkle; only the
// points are skipped.
TEST(PickUp, AStarWithoutAScoreKeeperSkipsOnlyThePoints) {
    PickUpScene s;
    s.m.w.destroy(s.m.score->entity());
    // The score keeper has to be gone before the star is laid on the ship.
    s.m.frames(1);
    const Handle<Entity> star(s.place("StarUp"));
    const int sounds = s.m.audio->plays("LifeUp");
    s.m.frames(1);
    EXPECT_FALSE(star.valid());
    EXPECT_EQ(s.m.audio->plays("LifeUp"), sounds + 1);
    EXPECT_NE(s.m.w.findTagged("Sparkle"), nullptr);
    EXPECT_TRUE(s.m.starUpPlus->activeSelf());
    // Only messages that mention "StarUp" fail the test; other log lines are accepted.
    for (const LogLine& l : s.m.w.log().lines()) EXPECT_EQ(l.text.find("StarUp"), std::string::npos) << l.text;
}

TEST(PickUp, AnythingButTheShipLeavesItWhereItIs) {
    for (const char* kind : {"HeartUp", "ShotUp", "BombUp", "StarUp"}) {
        PickUpScene s;
        // One heart below full, so that a heart taken by mistake would show as 3. At full health
        // the ceiling would hide it.
        s.m.health->currentHealth = 2;
        // The offset keeps the pick-up clear of the ship, so the visitors are what touches it.
        Entity& pickUp = s.place(kind, {3.0f, 2.0f, 0.0f});
        for (const char* tag : {"Enemy", "EnemyBullet", "PlayerBullet", "Bomb", "AsteroidBig"}) {
            Entity& visitor = s.m.w.createEntity(tag);
            visitor.setTag(tag);
            // Each visitor is centred on the pick-up, so its 0.3 circle covers the pick-up's 0.2
            // circle completely.
            visitor.transform.setPosition(pickUp.transform.position());
            visitor.add<CircleCollider2D>(0.3f, true);
        }
        s.m.frames(3);
        EXPECT_FALSE(pickUp.removed()) << kind;
        // A pick-up marked for removal but still present would count as taken, so both states are
        // checked.
        EXPECT_FALSE(pickUp.destroyPending()) << kind;
        // These two sounds cover all four kinds, so a sum of 0 means that no pick-up sound was
        // played.
        EXPECT_EQ(s.m.audio->plays("LifeUp") + s.m.audio->plays("BombUp"), 0) << kind;
        EXPECT_EQ(s.m.health->currentHealth, 2) << kind;
        EXPECT_EQ(s.m.gun->shootPowerUp, 1) << kind;
        EXPECT_EQ(s.bomb->bombCount, 3) << kind;
        EXPECT_EQ(s.m.score->Score, 0) << kind;
        EXPECT_EQ(s.m.w.findTagged("Sparkle"), nullptr) << kind;
    }
}

}  // namespace
}  // namespace iw::test
