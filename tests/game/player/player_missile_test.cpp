/*
 * Checks the player's homing missile: what it does to whatever it touches, how it picks and
 * follows a target, how it ends, and when its sound and shadow are on. The tests create a
 * ProjectileScene, place targets and a missile inside one build call, step some frames and then
 * read the missile's handle, its turn rate and the counts of effects and sounds. The handle is
 * what shows an explosion, since it turns invalid once the missile is gone. The boss flags have to
 * be set before the build, because the missile acts on them as it starts.
 */
#include "game/player/player_missile.h"

#include <gtest/gtest.h>

#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/enemy_health.h"
#include "tests/game/player/boss_target.h"

namespace iw::test {
namespace {

// With speed 0 a missile stays where it is put, so contacts and turning can be tested alone; the
// 10 s lifetime is longer than the tests that leave it unchanged.
struct MissileSettings {
    float speed = 0.0f;
    float lifetime = 10.0f;
    bool shadowStartsActive = true;
};

// The ship waits out of the way at (4, -3.4) so that nothing touches it.
ProjectileScene::Options aside() { return {.playerAt = {4.0f, -3.4f}}; }

Entity& makeMissile(ProjectileScene& s, glm::vec2 at, MissileSettings m = {}) {
    Entity& e = s.w.createEntity("player missile");
    e.transform.setPosition({at, 0.0f});
    auto& body = e.add<Rigidbody2D>();
    body.setBodyType(BodyType::Dynamic);
    e.add<CircleCollider2D>(0.2f, true);
    Entity& shadow = s.w.createEntity("missile shadow", &e);
    shadow.setActive(m.shadowStartsActive);
    auto& missile = e.add<PlayerMissile>();
    missile.rb = &body;
    missile.speed = m.speed;
    // The two damages differ so that the health left tells which was applied: 100 - 7 = 93, 100 -
    // 12 = 88.
    missile.damage = 7;
    missile.bossDamage = 12;
    missile.lifetime = m.lifetime;
    missile.impactParticle = s.impact;
    missile.missileShadow = &shadow;
    return e;
}

// In degrees per second; positive turns to the left, negative to the right.
float turnRate(const Entity& missile) { return missile.get<Rigidbody2D>()->angularVelocity(); }

TEST(PlayerMissile, ContactReactions) {
    struct Case {
        std::string tag;
        float healthAfter;   // of the other side, from 100; -1: it has no health
        bool explodes;
    };
    const Case cases[] = {
        {"Enemy", 93.0f, true},          // damage
        {"BossOne", 88.0f, true},        // bossDamage
        {"AsteroidBig", 93.0f, true},    // damage
        {"Shield", -1.0f, false},
        {"EnemyBullet", -1.0f, false},
        {"PlayerBullet", -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ProjectileScene s(aside());
        Handle<Entity> missile;
        // Sides without health keep this reader, which returns the -1 their rows expect, so one
        // check serves every row. The other readers capture a reference to the health component
        // and may be called only while the target is alive; one hit on 100 health leaves it so.
        std::function<float()> health = [] { return -1.0f; };
        s.build([&] {
            const glm::vec2 at{0.0f, 2.0f};
            if (c.tag == "Enemy") {
                auto& h = s.tagged("other", c.tag, at).add<EnemyHealth>();
                h.health = 100;
                health = [&h] { return float(h.health); };
            } else if (c.tag == "AsteroidBig") {
                auto& h = s.tagged("other", c.tag, at).add<BigAsteroidHealth>();
                h.health = 100;
                health = [&h] { return float(h.health); };
            } else if (c.tag == "BossOne") {
                auto& h = makeBossTarget(s, at);
                health = [&h] { return h.health; };
            } else {
                s.tagged("other", c.tag, at);
            }
            missile = makeMissile(s, at);
        });
        s.frames(2);
        EXPECT_EQ(health(), c.healthAfter);
        EXPECT_EQ(missile.valid(), !c.explodes);
        EXPECT_EQ(s.count("Impact"), c.explodes ? 1 : 0);
        EXPECT_EQ(s.audio.plays("PlayerMissileHit"), c.explodes ? 1 : 0);
        EXPECT_EQ(s.errors(), 0);
    }
}

// Targets are plain tagged entities: the missile finds them by tag alone.
TEST(PlayerMissile, SteersAtAnEnemyInPreferenceToTheBoss) {
    struct Case {
        const char* scene;
        bool boss, enemy;
        float expected;   // the boss is square to the left, the enemy square to the right
    };
    const Case cases[] = {
        {"boss and enemy", true, true, -300.0f},
        {"boss alone", true, false, 300.0f},
        {"enemy alone", false, true, -300.0f},
        {"neither", false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ProjectileScene s(aside());
        // A row without a boss or an enemy leaves that handle unset, so the pointer checks below
        // also require that the missile found none. In the first row both are found, and the turn
        // of -300 shows that the enemy wins.
        Handle<Entity> missile, boss, enemy;
        s.build([&] {
            if (c.boss) boss = s.tagged("boss", "BossOne", {-5.0f, 0.0f});
            if (c.enemy) enemy = s.tagged("enemy", "Enemy", {5.0f, 0.0f});
            missile = makeMissile(s, {0.0f, 0.0f});
        });
        s.frames(1);   // one physics tick
        EXPECT_NEAR(turnRate(*missile), c.expected, 1e-3f);
        const PlayerMissile& m = *missile->get<PlayerMissile>();
        EXPECT_EQ(m.targetTwo.get(), boss.get());
        EXPECT_EQ(m.target.get(), enemy.get());
    }
}

TEST(PlayerMissile, WithNothingToChaseItFliesStraightUpThenExplodesSilently) {
    ProjectileScene s(aside());
    Handle<Entity> missile;
    s.build([&] { missile = makeMissile(s, {0.0f, -2.0f}, {.speed = 3.0f, .lifetime = 1.0f}); });
    // After 25 frames, about 0.83 s, the missile has climbed 2.5 units from -2 to about 0.5 and is
    // still inside its 1 s lifetime; ten more frames take it past the end.
    s.frames(25);
    ASSERT_TRUE(missile.valid());
    EXPECT_EQ(missile->transform.position().x, 0.0f);
    EXPECT_GT(missile->transform.position().y, 0.0f);
    EXPECT_EQ(turnRate(*missile), 0.0f);
    s.frames(10);
    EXPECT_FALSE(missile.valid());
    EXPECT_EQ(s.count("Impact"), 1);
    EXPECT_EQ(s.audio.plays("PlayerMissileHit"), 0);
}

TEST(PlayerMissile, HeadingStraightAwayFromItsTargetItNeverStartsToTurn) {
    ProjectileScene s(aside());
    Handle<Entity> missile;
    s.build([&] {
        // The target is exactly behind, so neither side is nearer, and flying straight up keeps it
        // there.
        s.tagged("enemy", "Enemy", {0.0f, -4.0f});
        missile = makeMissile(s, {0.0f, 0.0f}, {.speed = 3.0f});
    });
    s.frames(30);
    EXPECT_EQ(turnRate(*missile), 0.0f);
    EXPECT_NEAR(angleZ(missile->transform.rotation()), 0.0f, 1e-4f);
}

TEST(PlayerMissile, LosingItsTargetItKeepsCirclingAtItsLastRate) {
    ProjectileScene s(aside());
    Handle<Entity> missile, enemy;
    s.build([&] {
        enemy = s.tagged("enemy", "Enemy", {3.0f, 0.0f});
        missile = makeMissile(s, {-3.0f, 0.0f}, {.speed = 3.0f});
    });
    s.frames(3);
    const float lastRate = turnRate(*missile);
    ASSERT_LT(lastRate, -100.0f);
    s.w.destroy(*enemy);
    s.frames(1);
    const float heading = angleZ(missile->transform.rotation());
    // Ten frames at more than 100 degrees a second turn it by over 33, clear of the 20 asked for.
    // Even at 300 a second, all 14 frames add up to 140, less than half a turn, so the headings
    // compare without wrapping.
    s.frames(10);
    EXPECT_EQ(turnRate(*missile), lastRate);
    EXPECT_LT(angleZ(missile->transform.rotation()), heading - 20.0f);
}

TEST(PlayerMissile, DuringTheBossApproachItIsSilencedAndItsShadowFollowsTheBossPhase) {
    struct Case {
        const char* phase;
        // The flags act separately: trigered decides between playing and stopping the sound,
        // shadowFlag decides the shadow. The last row, with just the second flag set, tells them
        // apart.
        bool trigered, shadowFlag;
        int plays, stops;
        bool shadowShown;
    };
    const Case cases[] = {
        {"waves", false, false, 1, 0, true},
        {"approach: mission-complete panel up", true, true, 0, 1, false},
        {"fight: after the transition", false, true, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        ProjectileScene s(aside());
        s.bossTrigger->bossIsTrigered = c.trigered;
        s.bossTrigger->bossIsTrigeredShadow = c.shadowFlag;
        Handle<Entity> missile;
        s.build([&] { missile = makeMissile(s, {0.0f, 0.0f}); });
        // Read before a frame has run, because the shadow is settled during the build.
        EXPECT_EQ(missile->child(0)->activeSelf(), c.shadowShown);
        s.frames(1);   // the sound is decided by the second hook
        EXPECT_EQ(s.audio.plays("PlayerMissile"), c.plays);
        EXPECT_EQ(s.audio.stops("PlayerMissile"), c.stops);
        EXPECT_EQ(s.errors(), 0);
    }
}

TEST(PlayerMissile, WithoutABossTriggerItPlaysItsSoundAndKeepsItsShadowAsBuilt) {
    // Both starting states are needed: with one alone, a missile that forced the shadow on or off
    // could still pass.
    for (bool shadow : {true, false}) {
        ProjectileScene s({.playerAt = {4.0f, -3.4f}, .taggedBossTrigger = false});
        Handle<Entity> missile;
        s.build([&] { missile = makeMissile(s, {0.0f, 0.0f}, {.shadowStartsActive = shadow}); });
        s.frames(1);
        EXPECT_EQ(missile->child(0)->activeSelf(), shadow);
        EXPECT_EQ(s.audio.plays("PlayerMissile"), 1);
        EXPECT_EQ(s.errors(), 0);
    }
}

}  // namespace
}  // namespace iw::test
