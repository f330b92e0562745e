#include "game/enemies/round_bullet.h"

#include <gtest/gtest.h>

#include "game/enemies/bullet_pool.h"
#include "tests/game/enemies/projectile_scene.h"

namespace iw::test {
namespace {

using Fate = Reaction::Fate;

TemplateRef roundBulletTemplate(ProjectileScene& s) {
    return makeTemplate("round bullet", [impact = s.impact, shock = s.shock](Entity& root) {
        root.setTag("EnemyBullet");
        root.add<CircleCollider2D>(0.2f, true);
        auto& bullet = root.add<RoundBullet>();
        bullet.impactParticle = impact;
        bullet.shockParticle = shock;
    });
}

// The scene's pool and a way to hand out and launch a bullet as an emitter does.
struct PoolScene : ProjectileScene {
    BulletPool* pool = nullptr;
    PoolScene() {
        build([&] {
            pool = &w.createEntity("Bullet pool").add<BulletPool>();
            pool->pooledBullet = roundBulletTemplate(*this);
        });
    }
    Entity& launch(glm::vec2 at, glm::vec2 direction = {0.0f, 0.0f}, float angle = 0.0f) {
        Entity* bullet = BulletPool::bulletPoolInstanse->GetBullet();
        bullet->transform.setPositionAndRotation({at, 0.0f}, rotationZ(angle));
        bullet->setActive(true);
        bullet->get<RoundBullet>()->SetMoveDirection(direction);
        return *bullet;
    }
};

TEST(RoundBullet, ContactReactions) {
    const Reaction rows[] = {
        {"Player", true, "", 1, 1, Fate::Pooled},
        {"Shield", false, "ShieldHit", 1, 0, Fate::Pooled},
        {"Bomb", false, "", 0, 0, Fate::Pooled},
        {"PlayerBullet", false, "", 0, 0, Fate::Flying},
        {"BossThreeTourete", false, "", 0, 0, Fate::Flying},
    };
    for (const Reaction& row : rows)
        expectReaction(row, [](ProjectileScene& s, glm::vec2 at) -> Entity& {
            return s.w.spawn(*roundBulletTemplate(s), {at, 0.0f});
        });
}

TEST(RoundBullet, MovesAlongItsDirectionTurnedByItsRotation) {
    PoolScene s;
    Entity& bullet = s.launch({0.0f, 0.0f}, {1.0f, 0.0f}, 90.0f);   // own +x is world +y
    s.frames(4, 0.25f);
    EXPECT_NEAR(bullet.transform.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(bullet.transform.position().y, 7.0f, 1e-4f);
}

// 1/4 s frames: the 5 s return falls due exactly in the 20th frame after the launch.
TEST(RoundBullet, ReturnsToThePoolFiveSecondsAfterEachLaunch) {
    PoolScene s;
    Entity& bullet = s.launch({-3.0f, 3.0f});
    s.frames(19, 0.25f);
    EXPECT_TRUE(bullet.activeSelf());
    s.frames(1, 0.25f);
    EXPECT_FALSE(bullet.activeSelf());
    EXPECT_FALSE(bullet.removed());

    // Launched again, returned early after 2 s, launched once more: the last launch gets a fresh
    // 5 s, untouched by the call the first of the two had scheduled.
    ASSERT_EQ(&s.launch({-3.0f, 3.0f}), &bullet);
    s.frames(8, 0.25f);
    bullet.get<RoundBullet>()->Destroy();
    EXPECT_FALSE(bullet.activeSelf());
    ASSERT_EQ(&s.launch({-3.0f, 3.0f}), &bullet);
    s.frames(19, 0.25f);
    EXPECT_TRUE(bullet.activeSelf());
    s.frames(1, 0.25f);
    EXPECT_FALSE(bullet.activeSelf());
    EXPECT_EQ(s.pool->pooledBullets().size(), 1u);
}

TEST(BulletPool, HandsOutAnIdleBulletAndGrowsOnlyWhenEveryBulletIsInFlight) {
    PoolScene s;
    EXPECT_EQ(BulletPool::bulletPoolInstanse.get(), s.pool);
    EXPECT_TRUE(s.pool->pooledBullets().empty());

    Entity* first = s.pool->GetBullet();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(s.pool->GetBullet(), first);   // not launched yet: the same one again
    EXPECT_EQ(s.pool->pooledBullets().size(), 1u);

    Entity& a = s.launch({-3.0f, 3.0f});
    Entity& b = s.launch({-2.0f, 3.0f});
    Entity& c = s.launch({-1.0f, 3.0f});
    EXPECT_EQ(&a, first);
    EXPECT_NE(&b, &a);
    EXPECT_NE(&c, &b);
    ASSERT_EQ(s.pool->pooledBullets().size(), 3u);
    EXPECT_EQ(s.pool->pooledBullets()[0].get(), &a);
    EXPECT_EQ(s.pool->pooledBullets()[2].get(), &c);

    // The earliest idle one goes first.
    c.get<RoundBullet>()->Destroy();
    a.get<RoundBullet>()->Destroy();
    EXPECT_EQ(s.pool->GetBullet(), &a);

    // Once all are back the pool keeps every one of them.
    s.frames(30, 0.25f);
    ASSERT_EQ(s.pool->pooledBullets().size(), 3u);
    for (const Handle<Entity>& bullet : s.pool->pooledBullets()) {
        ASSERT_TRUE(bullet.valid());
        EXPECT_FALSE(bullet->activeSelf());
    }
    EXPECT_EQ(s.errors(), 0);
}

TEST(BulletPool, APoolThatMayNotGrowHasNothingToGiveWhenAllAreInFlight) {
    PoolScene s;
    s.launch({-3.0f, 3.0f});
    s.pool->notEnoughBulletsInPool = false;
    EXPECT_EQ(s.pool->GetBullet(), nullptr);
    EXPECT_EQ(s.pool->pooledBullets().size(), 1u);
}

TEST(BulletPool, TheScenesPoolIsTheOneCreatedLast) {
    PoolScene s;
    BulletPool* second = nullptr;
    s.build([&] { second = &s.w.createEntity("Second pool").add<BulletPool>(); });
    EXPECT_EQ(BulletPool::bulletPoolInstanse.get(), second);
    s.w.destroy(second->entity());
    s.frames(1);
    EXPECT_FALSE(BulletPool::bulletPoolInstanse.valid());
}

}  // namespace
}  // namespace iw::test
