#include "game/enemies/circular_fire_controler.h"

#include <gtest/gtest.h>

#include "game/enemies/circular_fire_patern.h"
#include "game/enemies/circular_fire_patern_two.h"
#include "game/enemies/enemy_health.h"
#include "tests/game/enemies/gun_range.h"
#include "tests/game/enemies/health_scene.h"

namespace iw::test {
namespace {

// The two-ring enemy: hit area, health, controller, ring and shadow artwork, and its two emitters;
// the second emitter's entity is turned half round, so its launches are told apart by rotation.
struct TwoRing {
    GunRange r;
    Entity* enemy = nullptr;
    EnemyHealth* health = nullptr;
    CircularFireControler* controler = nullptr;
    Entity* ring = nullptr;
    Entity* shadow = nullptr;
    CircularFirePaternTwo* two = nullptr;

    // `secondEmitterFirst`: the second emitter is created, and live, before the controller's
    // creation hook disables it (a separate entity built ahead of the enemy).
    explicit TwoRing(bool secondEmitterFirst = false) {
        r.build([&] {
            r.makePool();
            if (secondEmitterFirst)
                two = &r.point("Emitter two", {0.0f, 2.0f, 0.0f}, 180.0f).add<CircularFirePaternTwo>();
            enemy = &r.point("Two-ring enemy", {0.0f, 2.0f, 0.0f});
            enemy->setTag("Enemy");
            enemy->add<CircleCollider2D>(0.5f, true);
            health = &enemy->add<EnemyHealth>();
            health->health = 20;
            controler = &enemy->add<CircularFireControler>();
            ring = &r.point("Outer ring", {0.0f, 2.0f, 0.0f}, 0.0f, enemy);
            shadow = &r.point("Ring shadow", {0.0f, 1.8f, 0.0f}, 0.0f, enemy);
            shadow->setActive(false);
            auto& one = r.point("Emitter one", {0.0f, 2.0f, 0.0f}, 0.0f, enemy).add<CircularFirePatern>();
            one.setAngle = 90.0f;
            one.enemyHealth = health;
            if (!secondEmitterFirst)
                two = &r.point("Emitter two", {0.0f, 2.0f, 0.0f}, 180.0f, enemy).add<CircularFirePaternTwo>();
            controler->enemyHealth = health;
            controler->outerCircle = ring;
            controler->circularOne = &one;
            controler->circularTwo = two;
            controler->shadowOne = shadow;
        });
    }

    float hitRadius() const { return enemy->get<CircleCollider2D>()->radius(); }
    int launchesOf(float turn) const {
        int n = 0;
        for (const Launch& l : *r.launches) n += angleBetween(l.rotation, rotationZ(turn)) < 0.01f ? 1 : 0;
        return n;
    }
    // A player's shot placed `dy` above the enemy's centre; it hits through the colliders.
    Handle<Entity> shoot(int damage, float dy) {
        Handle<Entity> shot;
        r.build([&] {
            Entity& e = r.point("Shot", {0.0f, 2.0f + dy, 0.0f});
            e.setTag("PlayerBullet");
            e.add<CircleCollider2D>(0.1f, true);
            e.add<TestShot>().damage = damage;
            shot = e;
        });
        return shot;
    }
};

TEST(CircularFireControler, TheKeptDisabledSecondEmitterHoldsItsFireWhateverTheCreationOrder) {
    for (bool secondEmitterFirst : {false, true}) {
        SCOPED_TRACE(secondEmitterFirst ? "second emitter created first" : "controller created first");
        TwoRing s(secondEmitterFirst);
        // Created live before the controller, it fired its opening shot as it was created.
        const int opening = secondEmitterFirst ? 1 : 0;
        s.r.frames(19, 0.1f);
        EXPECT_EQ(s.launchesOf(180.0f), opening);
        EXPECT_EQ(s.launchesOf(0.0f), 4);   // 0, 0.5, 1.0, 1.5 s

        s.shoot(8, 0.6f);
        s.r.frames(1, 0.1f);
        EXPECT_TRUE(s.two->enabled());
        EXPECT_EQ(s.launchesOf(180.0f), opening + 1);   // it starts as it is first enabled
        s.r.frames(5, 0.1f);
        EXPECT_EQ(s.launchesOf(180.0f), opening + 3);   // then every 0.2 s
    }
}

TEST(CircularFireControler, TheOuterRingGoesAndTheSecondPatternJoinsBelowThirteen) {
    TwoRing s;
    EXPECT_FLOAT_EQ(s.hitRadius(), 0.75f);
    EXPECT_TRUE(s.shadow->activeSelf());
    EXPECT_TRUE(s.ring->activeSelf());
    EXPECT_FALSE(s.two->enabled());
    s.r.frames(10, 0.1f);
    EXPECT_EQ(s.launchesOf(0.0f), 3);   // the first pattern: every 0.5 s from creation
    EXPECT_EQ(s.launchesOf(180.0f), 0);

    // 0.6 from the centre: inside the ring's hit area. 20 to 12 in one frame.
    s.shoot(8, 0.6f);
    s.r.frames(1, 0.1f);
    EXPECT_EQ(s.health->health, 12);
    EXPECT_FALSE(s.ring->activeSelf());
    EXPECT_FALSE(s.shadow->activeSelf());
    EXPECT_FLOAT_EQ(s.hitRadius(), 0.35f);
    EXPECT_TRUE(s.two->enabled());
    EXPECT_EQ(s.launchesOf(180.0f), 1);   // the second pattern fires as it is enabled

    // Without the ring the same shot misses.
    Handle<Entity> miss = s.shoot(8, 0.6f);
    s.r.frames(9, 0.1f);
    EXPECT_EQ(s.health->health, 12);
    EXPECT_TRUE(miss.valid());
    s.r.w.destroy(*miss);
    EXPECT_EQ(s.launchesOf(0.0f), 5);
    EXPECT_EQ(s.launchesOf(180.0f), 5);   // from 1.1 s, every 0.2 s

    // Below 6 the first pattern stops; the second goes on until the enemy dies.
    s.shoot(7, 0.0f);
    s.r.frames(1, 0.1f);
    EXPECT_EQ(s.health->health, 5);
    const int firstPattern = s.launchesOf(0.0f);
    s.r.frames(10, 0.1f);
    EXPECT_EQ(s.launchesOf(0.0f), firstPattern);
    EXPECT_EQ(s.launchesOf(180.0f), 11);

    Handle<Entity> enemy = s.enemy;
    s.shoot(5, 0.0f);
    s.r.frames(2, 0.1f);
    EXPECT_FALSE(enemy.valid());
    EXPECT_EQ(s.r.errors(), 0);
}

}  // namespace
}  // namespace iw::test
