/*
 * Covers the homing missile's contacts, steering, end of flight and shadow. makeMissile assembles
 * a dynamic body, a collider and a child shadow around EnemyMissile, and MissileSettings lets a
 * test change just the values it is about. Steering is judged by the body's angular velocity after
 * physics ticks rather than by the path flown, except where the heading itself matters.
 */
#include "game/enemies/enemy_missile.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/game/enemies/projectile_scene.h"

namespace iw::test {
namespace {

using Fate = Reaction::Fate;

// With the default speed of 0 the missile stays at its offset from the ship, so the angle under
// test is not altered by flight.
struct MissileSettings {
    float speed = 0.0f;
    float rotateSpeed = 300.0f;
    float lifetime = 10.0f;
    float angle = 0.0f;
    bool shadowStartsActive = true;
};

Entity& makeMissile(ProjectileScene& s, glm::vec2 at, MissileSettings m = {}) {
    Entity& e = s.w.createEntity("missile");
    e.transform.setPositionAndRotation({at, 0.0f}, rotationZ(m.angle));
    auto& body = e.add<Rigidbody2D>();
    body.setBodyType(BodyType::Dynamic);
    e.add<CircleCollider2D>(0.2f, true);
    // The shadow test finds this entity as child(0), so it must remain the missile's first child.
    Entity& shadow = s.w.createEntity("missile shadow", &e);
    // Stands for the state set in a template, which counts when no tagged boss trigger is found.
    shadow.setActive(m.shadowStartsActive);
    auto& missile = e.add<EnemyMissile>();
    missile.rb = &body;
    missile.speed = m.speed;
    missile.rotateSpeed = m.rotateSpeed;
    missile.lifetime = m.lifetime;
    missile.impactParticle = s.impact;
    missile.shockParticle = s.shock;
    missile.missileShadow = &shadow;
    return e;
}

// In degrees per second; a positive rate turns to the left, a negative one to the right.
float turnRate(const Entity& missile) { return missile.get<Rigidbody2D>()->angularVelocity(); }

TEST(EnemyMissile, ContactReactions) {
    const Reaction rows[] = {
        {"Player", true, "", 1, 1, Fate::Destroyed},
        {"Shield", false, "EnemyExplode", 1, 0, Fate::Destroyed},
        {"Bomb", false, "EnemyExplode", 1, 0, Fate::Destroyed},
        {"PlayerBullet", false, "EnemyExplode", 1, 0, Fate::Destroyed, true},   // the shot goes too
        {"BossThreeTourete", false, "", 0, 0, Fate::Flying},
    };
    for (const Reaction& row : rows)
        expectReaction(row, [](ProjectileScene& s, glm::vec2 at) -> Entity& { return makeMissile(s, at); });
}

// The ship sits at (0, -3.4); the missile heads up (no rotation) from points around it.
TEST(EnemyMissile, TurnsAtRotateSpeedTimesTheSineOfItsAngleOffThePlayer) {
    struct Case {
        const char* where;
        glm::vec2 offset;   // missile position minus ship position
        float expected;     // degrees per second after the first physics tick
    };
    // Splits a distance of 5 units into 2.5 across and about 4.33 along, so the slanted cases are
    // as far from the ship as the straight ones.
    const float s30 = 5.0f * std::sin(glm::radians(30.0f)), c30 = 5.0f * std::cos(glm::radians(30.0f));
    // At 30 degrees the sine is 0.5 and 300 * 0.5 gives 150. The last case is 150 degrees off,
    // where the sine is again 0.5, so it turns no faster for facing away. Straight behind, the
    // sine is 0 just as dead ahead.
    const Case cases[] = {
        {"dead ahead", {0.0f, -5.0f}, 0.0f},
        {"straight behind", {0.0f, 5.0f}, 0.0f},
        {"square to the right", {-5.0f, 0.0f}, -300.0f},
        {"square to the left", {5.0f, 0.0f}, 300.0f},
        {"30 degrees right", {-s30, -c30}, -150.0f},
        {"30 degrees left, behind", {s30, c30}, 150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ProjectileScene s;
        Handle<Entity> missile;
        s.build([&] { missile = makeMissile(s, glm::vec2(s.player->transform.position()) + c.offset); });
        s.frames(1);   // one 1/30 s frame holds exactly one physics tick
        EXPECT_NEAR(turnRate(*missile), c.expected, 1e-3f);
    }
}

TEST(EnemyMissile, HeadingStraightAwayFromThePlayerItNeverStartsToTurn) {
    ProjectileScene s;
    Handle<Entity> missile;
    // Directly above the ship and heading up, the missile is 180 degrees off its target, where the
    // turn rate is zero and nothing nudges it to a side.
    s.build([&] { missile = makeMissile(s, {0.0f, 0.0f}, {.speed = 3.0f}); });
    s.frames(60);
    ASSERT_TRUE(missile.valid());
    EXPECT_EQ(turnRate(*missile), 0.0f);
    EXPECT_EQ(missile->transform.position().x, 0.0f);
    // 60 frames are 2 s, so at 3 units per second it climbs about 6 units, well within its 10 s
    // lifetime.
    EXPECT_GT(missile->transform.position().y, 5.0f);
    EXPECT_NEAR(angleZ(missile->transform.rotation()), 0.0f, 1e-4f);
}

TEST(EnemyMissile, WithThePlayerGoneItKeepsItsLastTurnRateUntilItsLifetimeEnds) {
    ProjectileScene s;
    Handle<Entity> missile;
    // Starts level with the ship and to its left, so it turns at close to the full 300 degrees per
    // second to begin with.
    s.build([&] { missile = makeMissile(s, {-4.0f, -3.4f}, {.speed = 3.0f, .lifetime = 2.0f}); });
    s.frames(6);
    const float lastRate = turnRate(*missile);
    // The rate shrinks as the nose comes round, so this makes sure there is still a clear turn
    // left to be kept.
    ASSERT_LT(lastRate, -100.0f);   // turning right, toward the ship

    s.player->setActive(false);   // the ship is down
    const float heading = angleZ(missile->transform.rotation());
    s.frames(10);
    ASSERT_TRUE(missile.valid());
    // Exact equality: without a target the rate is neither recomputed nor damped.
    EXPECT_EQ(turnRate(*missile), lastRate);
    // Ten frames are a third of a second; at more than 100 degrees per second that is over 33
    // degrees, so 20 leaves a margin.
    EXPECT_LT(angleZ(missile->transform.rotation()), heading - 20.0f);   // still circling

    // Brings the flight to 76 frames, about 2.5 s, which is past the 2 s lifetime.
    s.frames(60);
    EXPECT_FALSE(missile.valid());
    EXPECT_EQ(s.count("Impact"), 1);
    EXPECT_EQ(s.count("Shock"), 0);
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 0);   // the end of its flight is silent
}

TEST(EnemyMissile, ItsShadowShowsOnlyBeforeTheBossPhase) {
    struct Case {
        const char* phase;
        bool taggedTrigger;
        bool shadowFlag;
        bool startsActive;
        bool shown;
    };
    // With a tagged trigger its flag decides and overrides the starting state in both directions.
    // Without one the starting state stands, even in the third case where the flag is set.
    const Case cases[] = {
        {"waves", true, false, false, true},
        {"boss phase", true, true, true, false},
        {"no boss trigger, shown in the template", false, true, true, true},
        {"no boss trigger, hidden in the template", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        ProjectileScene s({.taggedBossTrigger = c.taggedTrigger});
        // The trigger object exists even when it is untagged, so the flag can be set in all cases.
        // It has to be set before the missile is built.
        s.bossTrigger->bossIsTrigeredShadow = c.shadowFlag;
        Handle<Entity> missile;
        s.build([&] { missile = makeMissile(s, {3.0f, 3.0f}, {.shadowStartsActive = c.startsActive}); });
        // No frame has run yet, so the shadow is settled while the missile is being created.
        EXPECT_EQ(missile->child(0)->activeSelf(), c.shown);
        EXPECT_EQ(s.errors(), 0);
    }
}

}  // namespace
}  // namespace iw::test
