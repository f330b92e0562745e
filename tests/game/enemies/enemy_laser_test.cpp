#include "game/enemies/enemy_laser.h"

#include <gtest/gtest.h>

#include "game/enemies/enemy_bullet.h"
#include "tests/game/enemies/projectile_scene.h"

namespace iw::test {

namespace {

// A real straight bullet fired down at the ship: the contact costs a heart and removes the bullet
// before its 3 s are up; the removal the gun scheduled then finds nothing to do.
TEST(EnemyLaser, ItsBulletFliesAlongTheFirePointAndHitsTheShip) {
    ProjectileScene s;
    EnemyLaser* gun = nullptr;
    s.build([&] {
        Entity& enemy = s.w.createEntity("Enemy plane");
        enemy.transform.setPosition({0.0f, 0.0f, 0.0f});
        Entity& muzzle = s.w.createEntity("Muzzle", &enemy);
        muzzle.transform.setRotation(rotationZ(180.0f));   // own up axis points down the screen
        gun = &enemy.add<EnemyLaser>();
        gun->firePoint = &muzzle;
        gun->shootSpeed = 0.1f;
        gun->bulletTemplate = makeTemplate("Enemy bullet", [impact = s.impact](Entity& root) {
            root.setTag("EnemyBullet");
            root.add<CircleCollider2D>(0.1f, true);
            root.add<EnemyBullet>().impactParticle = impact;
        });
    });

    Handle<Entity> bullet;
    for (int i = 0; i < 10 && !bullet; ++i) {
        s.frames(1);
        if (Entity* b = s.w.findTagged("EnemyBullet")) bullet = b;
    }
    ASSERT_TRUE(bullet.valid());
    gun->shootSpeedTime = 1000.0f;   // one bullet is enough

    s.frames(15);   // 0.5 s at 10 units per second covers the 3.4 units to the ship
    EXPECT_FALSE(bullet.valid());
    EXPECT_EQ(s.hearts(), 2);
    s.frames(120);
    EXPECT_EQ(s.errors(), 0);
}

}  // namespace
}  // namespace iw::test
