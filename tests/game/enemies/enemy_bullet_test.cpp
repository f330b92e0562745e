/*
 * Checks what an enemy bullet does on contact and how it flies. Both tests get their bullet from
 * makeBullet: the contact table uses it at rest through expectReaction, the flight test turns it
 * and gives it speed.
 */
#include "game/enemies/enemy_bullet.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/projectile_scene.h"

namespace iw::test {
namespace {

using Fate = Reaction::Fate;

// The default speed of 0 keeps the bullet where it is put, so a contact depends on placement
// alone.
Entity& makeBullet(ProjectileScene& s, glm::vec2 at, float angle = 0.0f, float speed = 0.0f) {
    Entity& e = s.w.createEntity("bullet");
    e.setTag("EnemyBullet");
    e.transform.setPositionAndRotation({at, 0.0f}, rotationZ(angle));
    e.add<CircleCollider2D>(0.2f, true);
    auto& bullet = e.add<EnemyBullet>();
    bullet.speed = speed;
    bullet.impactParticle = s.impact;
    bullet.shockParticle = s.shock;
    return e;
}

TEST(EnemyBullet, ContactReactions) {
    const Reaction rows[] = {
        {"Player", true, "", 1, 1, Fate::Destroyed},
        {"Shield", false, "ShieldHit", 1, 0, Fate::Destroyed},
        {"Bomb", false, "", 0, 0, Fate::Flying},   // the blast's removal comes from DestroyedByShield
        {"PlayerBullet", false, "", 0, 0, Fate::Flying},
        {"BossThreeTourete", false, "ShieldHit", 1, 0, Fate::Destroyed},
    };
    for (const Reaction& row : rows)
        expectReaction(row, [](ProjectileScene& s, glm::vec2 at) -> Entity& { return makeBullet(s, at); });
}

TEST(EnemyBullet, FliesAlongItsOwnUpAxisAndNeverRemovesItself) {
    ProjectileScene s;
    Handle<Entity> bullet;
    s.build([&] { bullet = makeBullet(s, {0.0f, 2.0f}, 90.0f, 10.0f); });   // own up is world -x
    s.frames(4, 0.25f);
    ASSERT_TRUE(bullet.valid());
    // Four frames of 0.25 s at 10 units per second cover 10 units.
    EXPECT_NEAR(bullet->transform.position().x, -10.0f, 1e-4f);
    EXPECT_NEAR(bullet->transform.position().y, 2.0f, 1e-4f);
    // Another 100 s and 1000 units, with neither a time nor a distance limit ending the flight.
    s.frames(400, 0.25f);
    EXPECT_TRUE(bullet.valid());
}

}  // namespace
}  // namespace iw::test
