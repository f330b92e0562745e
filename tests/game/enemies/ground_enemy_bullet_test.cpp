/*
 * Checks the two halves of a ground gun's bullet: GroundEnemyBullet, which aims once at creation
 * and flies straight, and DestroyGroundenemyBullet, which reacts to what the bullet touches.
 * makeGroundBullet puts both on one entity. Contact cases go through expectReaction, while the
 * flight tests create the bullet inside build() and then step the scene.
 */
#include "game/enemies/ground_enemy_bullet.h"

#include <gtest/gtest.h>

#include "game/enemies/destroy_groundenemy_bullet.h"
#include "tests/game/enemies/projectile_scene.h"

namespace iw::test {
namespace {

using Fate = Reaction::Fate;

// A ground gun's bullet: flight half and contact half on one entity with a dynamic body.
Entity& makeGroundBullet(ProjectileScene& s, glm::vec2 at, float force = 0.0f) {
    Entity& e = s.w.createEntity("ground bullet");
    e.setTag("EnemyBullet");
    e.transform.setPosition({at, 0.0f});
    e.add<Rigidbody2D>().setBodyType(BodyType::Dynamic);
    e.add<CircleCollider2D>(0.2f, true);
    // Force is the flight speed, and it is assigned after the component is added. The aiming hook
    // needs it, so the flight tests wrap this call in build(). The default of 0 leaves the bullet
    // without speed for the contact cases.
    e.add<GroundEnemyBullet>().force = force;
    auto& contact = e.add<DestroyGroundenemyBullet>();
    contact.impactParticle = s.impact;
    contact.shockParticle = s.shock;
    return e;
}

TEST(DestroyGroundenemyBullet, ContactReactions) {
    const Reaction rows[] = {
        {"Player", true, "", 1, 1, Fate::Destroyed},
        {"Shield", false, "ShieldHit", 1, 0, Fate::Destroyed},
        {"Bomb", false, "", 0, 0, Fate::Flying},
        {"PlayerBullet", false, "", 0, 0, Fate::Flying},
        {"BossThreeTourete", false, "", 0, 0, Fate::Flying},
    };
    // The lambda states its Entity& return type because a deduced one would drop the reference and
    // return by value.
    for (const Reaction& row : rows)
        expectReaction(row, [](ProjectileScene& s, glm::vec2 at) -> Entity& { return makeGroundBullet(s, at); });
}

TEST(GroundEnemyBullet, AimsOnceAtWhereThePlayerWasAndFliesStraight) {
    ProjectileScene s({.playerAt = {3.0f, -4.0f}});
    Handle<Entity> bullet;
    s.build([&] { bullet = makeGroundBullet(s, {0.0f, 0.0f}, 8.0f); });
    // The offset (3, -4) has length 5, which gives the direction (0.6, -0.8) and, at force 8, a
    // velocity of (4.8, -6.4).
    const glm::vec2 aim{0.6f, -0.8f};
    // Aimed in the creation hook: the velocity and the turned up axis are there before any step.
    const glm::vec2 v = bullet->get<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, aim.x * 8.0f, 1e-4f);
    EXPECT_NEAR(v.y, aim.y * 8.0f, 1e-4f);
    EXPECT_NEAR(bullet->transform.up().x, aim.x, 1e-5f);
    EXPECT_NEAR(bullet->transform.up().y, aim.y, 1e-5f);

    s.player->transform.setPosition({-3.0f, 0.0f, 0.0f});   // the ship dodges; the bullet does not follow
    s.frames(3);
    const glm::vec2 p{bullet->transform.position()};
    // The direction of a displacement near zero means nothing, so the bullet must have travelled
    // before it is normalised.
    ASSERT_GT(glm::length(p), 0.5f);
    EXPECT_NEAR(glm::normalize(p).x, aim.x, 1e-4f);
    EXPECT_NEAR(glm::normalize(p).y, aim.y, 1e-4f);
    EXPECT_NEAR(bullet->get<Rigidbody2D>()->velocity().x, aim.x * 8.0f, 1e-4f);
}

TEST(GroundEnemyBullet, WithoutAPlayerItStaysPutAndGoesAfterThreeSeconds) {
    ProjectileScene s({.withPlayer = false});
    Handle<Entity> bullet;
    s.build([&] { bullet = makeGroundBullet(s, {1.0f, 2.0f}, 8.0f); });
    // Eleven quarter-second frames make 2.75 s, when the bullet must still exist; the twelfth
    // reaches 3 s and removes it. Running out of time leaves no impact effect and no sound, unlike
    // a hit on the shield.
    s.frames(11, 0.25f);
    ASSERT_TRUE(bullet.valid());
    EXPECT_EQ(bullet->transform.position(), glm::vec3(1.0f, 2.0f, 0.0f));
    s.frames(1, 0.25f);
    EXPECT_FALSE(bullet.valid());
    EXPECT_EQ(s.count("Impact"), 0);
    EXPECT_TRUE(s.audio.events().empty());
    EXPECT_EQ(s.errors(), 0);
}

}  // namespace
}  // namespace iw::test
