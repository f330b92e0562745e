#include "game/bosses/boss_three_tourette.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/enemy_health.h"
#include "game/player/laser_controller.h"
#include "tests/game/enemies/projectile_scene.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 32.0f;   // exact in binary, so 1.6 s ends in a known frame (the 52nd)

// The projectile battlefield (sound registry, the real ship far from the turret) plus one armoured
// turret at (0, 2).
struct TurretScene : ProjectileScene {
    Entity* turret = nullptr;
    CircleCollider2D* collider = nullptr;

    TurretScene() : ProjectileScene(Options{.playerAt = {4.0f, -3.4f}}) {
        build([&] {
            turret = &w.createEntity("Turret");
            turret->setTag("BossThreeTourete");
            turret->transform.setPosition({0.0f, 2.0f, 0.0f});
            collider = &turret->add<CircleCollider2D>(0.5f, true);
            collider->setEnabled(false);   // the turret switches its own collider on
            turret->add<BossThreeTourette>();
        });
    }

    // Something that takes health: an ordinary enemy or a big asteroid with 150 hit points.
    template <class Health>
    Entity& victim(const std::string& tag, glm::vec2 at) {
        Entity* e = nullptr;
        build([&] {
            e = &tagged(tag, tag, at, 0.3f);
            e->template add<Health>().health = 150;
        });
        return *e;
    }

    void playerTo(glm::vec2 at) { player->transform.setPosition({at, 0.0f}); }

    Entity& playerShot(glm::vec2 at) {
        Entity* e = nullptr;
        build([&] {
            e = &w.createEntity("Laser");
            e->setTag("PlayerBullet");
            e->transform.setPosition({at, 0.0f});
            e->add<Rigidbody2D>().setBodyType(BodyType::Dynamic);
            e->add<CircleCollider2D>(0.1f, true);
            auto& laser = e->add<LaserController>();
            laser.impactParticle = impact;
            laser.damage = 5;
        });
        return *e;
    }

    Entity& enemyBullet(glm::vec2 at) {
        Entity* e = nullptr;
        build([&] {
            e = &w.createEntity("Bullet");
            e->setTag("EnemyBullet");
            e->transform.setPosition({at, 0.0f});
            e->add<CircleCollider2D>(0.2f, true);
            auto& bullet = e->add<EnemyBullet>();
            bullet.speed = 10.0f;
            bullet.impactParticle = impact;
        });
        return *e;
    }
};

TEST(BossThreeTourette, SwitchesItsOwnColliderOnWhenCreated) {
    TurretScene s;
    EXPECT_TRUE(s.collider->enabled());
}

TEST(BossThreeTourette, HurtsThePlayerAndSmashesEnemiesAndBigAsteroids) {
    struct Row {
        const char* tag;
        int hearts;         // the ship's hearts afterwards (3 untouched)
        int victimHealth;   // the other entity's health afterwards (-1: it has none)
    };
    const Row rows[] = {
        {"Player", 2, -1},
        {"Enemy", 3, 150 - 101},
        {"AsteroidBig", 3, 150 - 101},
        {"PlayerBullet", 3, -1},   // a bare tagged circle: no reaction from the turret itself
        {"BossOne", 3, -1},
        {"EnemyBullet", 3, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        TurretScene s;
        s.frames(1, kDt);
        const std::string tag = row.tag;
        EnemyHealthBase* health = nullptr;
        if (tag == "Player")
            s.playerTo({0.0f, 2.2f});
        else if (tag == "Enemy")
            health = s.victim<EnemyHealth>(tag, {0.3f, 2.0f}).get<EnemyHealth>();
        else if (tag == "AsteroidBig")
            health = s.victim<BigAsteroidHealth>(tag, {0.3f, 2.0f}).get<BigAsteroidHealth>();
        else
            s.build([&] { s.tagged("other", tag, {0.3f, 2.0f}); });
        s.frames(1, kDt);
        EXPECT_EQ(s.hearts(), row.hearts);
        if (health) {
            EXPECT_EQ(health->health, row.victimHealth);
        }
        EXPECT_TRUE(s.collider->enabled());
        EXPECT_EQ(s.audio.plays("ShieldHit"), 0);
        // One contact, one reaction: nothing more while the overlap lasts.
        s.frames(20, kDt);
        EXPECT_EQ(s.hearts(), row.hearts);
        if (health) {
            EXPECT_EQ(health->health, row.victimHealth);
        }
        EXPECT_EQ(s.errors(), 0);
    }
}

TEST(BossThreeTourette, EnemyLeftWithNoHealthDiesOfTheSmash) {
    TurretScene s;
    s.frames(1, kDt);
    Entity& enemy = s.victim<EnemyHealth>("Enemy", {0.3f, 2.0f});
    enemy.get<EnemyHealth>()->health = 101;
    enemy.get<EnemyHealth>()->impactParticle = s.impact;
    Handle<Entity> alive(enemy);
    s.frames(2, kDt);
    EXPECT_FALSE(alive.valid());
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);
}

TEST(BossThreeTourette, RestsFromEveryContactForOnePointSixSecondsAfterTouchingTheShield) {
    TurretScene s;
    s.frames(1, kDt);
    Handle<Entity> shield;
    s.build([&] { shield = s.tagged("shield", "Shield", {0.0f, 1.6f}); });
    s.frames(1, kDt);   // the contact: the collider goes off at once
    EXPECT_FALSE(s.collider->enabled());
    s.w.destroy(*shield);

    // While it rests the ship rides over it unharmed and a shot flies straight through.
    s.playerTo({0.0f, 2.3f});
    Handle<Entity> shot = s.playerShot({0.0f, 1.0f});
    s.frames(20, kDt);
    EXPECT_EQ(s.hearts(), 3);
    EXPECT_TRUE(shot.valid());
    EXPECT_GT(shot->transform.position().y, 2.5f);
    EXPECT_EQ(s.audio.plays("ShieldHit"), 0);

    s.frames(51 - 20, kDt);   // 1.59375 s after the contact
    EXPECT_FALSE(s.collider->enabled());
    EXPECT_EQ(s.hearts(), 3);
    s.frames(1, kDt);         // 1.625 s: back on
    EXPECT_TRUE(s.collider->enabled());
    // The ship still overlapping it is touched anew in the next physics step.
    s.frames(1, kDt);
    EXPECT_EQ(s.hearts(), 2);
    EXPECT_EQ(s.errors(), 0);
}

TEST(BossThreeTourette, ArmourStopsPlayerShotsAndEnemyBulletsWithShieldHit) {
    struct Row {
        const char* what;
        Entity& (TurretScene::*make)(glm::vec2);
    };
    const Row rows[] = {{"player shot", &TurretScene::playerShot}, {"enemy bullet", &TurretScene::enemyBullet}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TurretScene s;
        s.frames(1, kDt);
        Handle<Entity> projectile = (s.*row.make)({0.0f, 0.5f});   // flies up into the turret
        s.frames(10, kDt);
        EXPECT_FALSE(projectile.valid());
        EXPECT_EQ(s.audio.plays("ShieldHit"), 1);
        EXPECT_EQ(s.count("Impact"), 1);
        // The turret takes nothing and keeps its armour up.
        EXPECT_TRUE(s.collider->enabled());
        EXPECT_EQ(s.count("BossThreeTourete"), 1);
        EXPECT_EQ(s.hearts(), 3);
        EXPECT_EQ(s.errors(), 0);
    }
}

}  // namespace
}  // namespace iw::test
