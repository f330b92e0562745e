#include "game/enemies/ground_enemy_shooting.h"

#include <gtest/gtest.h>

#include "game/enemies/destroy_groundenemy_bullet.h"
#include "game/enemies/ground_enemy_bullet.h"
#include "tests/game/enemies/gun_range.h"
#include "tests/game/enemies/projectile_scene.h"

namespace iw::test {
namespace {

// A turret with its muzzle, and a ship (a plain tagged entity: the turret only looks at it).
struct Turret {
    GunRange r;
    Entity* ship = nullptr;
    Entity* body = nullptr;
    GroundEnemyShooting* gun = nullptr;

    explicit Turret(glm::vec3 shipAt, glm::vec3 turretAt = {0.0f, 0.0f, 0.0f}, float rotationModifier = 0.0f) {
        r.build([&] {
            ship = &r.point("Player", shipAt);
            ship->setTag("Player");
            body = &r.point("Turret", turretAt);
            gun = &body->add<GroundEnemyShooting>();
            gun->bullet = r.mark("Bullet");
            gun->shootParticle = r.muzzle;
            gun->bulletPos = r.point("Muzzle", turretAt + glm::vec3(0.0f, 0.5f, 0.0f), 45.0f, body);
            gun->rotationModifier = rotationModifier;
            gun->timerCount = 1.0f;
        });
    }
    float facing() const { return angleZ(body->transform.rotation()); }
};

TEST(GroundEnemyShooting, FacesTheShipLessItsArtworkOffsetWithinOneFrame) {
    struct Case {
        glm::vec3 ship;
        float rotationModifier;
        float facing;
    };
    const Case cases[] = {
        {{3.0f, 0.0f, 0.0f}, 0.0f, 0.0f},      {{0.0f, 3.0f, 0.0f}, 0.0f, 90.0f},
        {{-3.0f, -3.0f, 0.0f}, 0.0f, -135.0f}, {{0.0f, 3.0f, 0.0f}, 90.0f, 0.0f},
        {{0.0f, -3.0f, 0.0f}, 90.0f, 180.0f},  {{2.0f, 2.0f, 0.0f}, -45.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ship at " << c.ship.x << "," << c.ship.y << " modifier " << c.rotationModifier);
        Turret t(c.ship, {0.0f, 0.0f, 0.0f}, c.rotationModifier);
        t.r.frames(1, 1.0f / 30.0f);
        EXPECT_LT(angleBetween(t.body->transform.rotation(), rotationZ(c.facing)), 0.01f);
    }
}

TEST(GroundEnemyShooting, TurnsByTheFrameTimesRotateSpeedFraction) {
    Turret t({0.0f, 3.0f, 0.0f});
    t.gun->rotateSpeed = 3.0f;   // 1/30 s frames: a tenth of the way per frame
    t.r.frames(1, 1.0f / 30.0f);
    EXPECT_NEAR(t.facing(), 9.0f, 0.01f);
    t.r.frames(1, 1.0f / 30.0f);
    EXPECT_NEAR(t.facing(), 17.1f, 0.01f);
}

// 1/4 s frames, 1 s between shots: the timer passes 1 in the fifth frame and starts over.
TEST(GroundEnemyShooting, FiresWithoutRotationAtTheMuzzleWhenTheTimerPassesItsCount) {
    Turret t({0.0f, -3.4f, 0.0f}, {1.0f, 2.0f, 0.0f});
    t.r.frames(4);
    EXPECT_TRUE(t.r.madeOf("Bullet").empty());
    EXPECT_FLOAT_EQ(t.gun->timer, 1.0f);
    t.r.frames(1);
    const std::vector<Made> all = t.r.madeOf();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].tag, "Bullet");
    EXPECT_EQ(all[1].tag, "Muzzle");
    for (const Made& m : all) {
        EXPECT_LT(glm::length(m.at - t.gun->bulletPos->transform.position()), 1e-5f);
        EXPECT_LT(angleBetween(m.rotation, glm::quat(1, 0, 0, 0)), 0.01f);
    }
    EXPECT_FLOAT_EQ(t.gun->timer, 0.0f);
    t.r.frames(5);
    EXPECT_EQ(t.r.madeOf("Bullet").size(), 2u);
}

TEST(GroundEnemyShooting, HoldsItsCountAtTheGateAndWhileNoShipIsActive) {
    Turret low({0.0f, 3.0f, 0.0f}, {0.0f, -3.0f, 0.0f});
    low.r.frames(20);
    EXPECT_FLOAT_EQ(low.gun->timer, 0.0f);
    EXPECT_TRUE(low.r.madeOf("Bullet").empty());
    EXPECT_NEAR(low.facing(), 90.0f, 0.01f);   // it still turns

    // The ship switched off: no counting, but the turret keeps following the ship it found.
    Turret t({3.0f, 0.0f, 0.0f});
    t.r.frames(2);
    EXPECT_FLOAT_EQ(t.gun->timer, 0.5f);
    t.ship->setActive(false);
    t.ship->transform.setPosition({0.0f, 3.0f, 0.0f});
    t.r.frames(20);
    EXPECT_FLOAT_EQ(t.gun->timer, 0.5f);
    EXPECT_NEAR(t.facing(), 90.0f, 0.01f);
    t.ship->setActive(true);
    t.r.frames(3);
    EXPECT_EQ(t.r.madeOf("Bullet").size(), 1u);

    // A ship that is gone for good: no turning and no counting, and no error either.
    t.r.w.destroy(*t.ship);
    t.r.frames(1);
    const float facing = t.facing();
    const float timer = t.gun->timer;
    Entity& other = t.r.point("Another", {-3.0f, 0.0f, 0.0f});
    other.setTag("Player");   // counting resumes for any active ship; turning does not
    t.r.frames(1);
    EXPECT_NEAR(t.facing(), facing, 0.01f);
    EXPECT_FLOAT_EQ(t.gun->timer, timer + 0.25f);
    EXPECT_EQ(t.r.errors(), 0);
}

// The real aimed bullet with real colliders: it finds the ship and costs a heart.
TEST(GroundEnemyShooting, ItsBulletAimsItselfAndHitsTheShip) {
    ProjectileScene s({.playerAt = {2.0f, -2.5f}});
    GroundEnemyShooting* gun = nullptr;
    s.build([&] {
        Entity& turret = s.w.createEntity("Turret");
        turret.transform.setPosition({-1.0f, 1.0f, 0.0f});
        gun = &turret.add<GroundEnemyShooting>();
        Entity& muzzle = s.w.createEntity("Muzzle", &turret);
        gun->bulletPos = &muzzle;
        gun->timerCount = 0.05f;
        gun->bullet = makeTemplate("Ground bullet", [impact = s.impact](Entity& root) {
            root.setTag("EnemyBullet");
            root.add<Rigidbody2D>().setBodyType(BodyType::Dynamic);
            root.add<CircleCollider2D>(0.2f, true);
            root.add<GroundEnemyBullet>();
            root.add<DestroyGroundenemyBullet>().impactParticle = impact;
        });
    });
    s.frames(3);
    ASSERT_EQ(s.count("EnemyBullet"), 1);
    gun->timerCount = 1000.0f;   // one bullet is enough
    s.frames(30);
    EXPECT_EQ(s.hearts(), 2);
    EXPECT_EQ(s.count("EnemyBullet"), 0);
    EXPECT_EQ(s.errors(), 0);
}

}  // namespace
}  // namespace iw::test
