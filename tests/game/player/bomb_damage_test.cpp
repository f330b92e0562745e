/*
 * Places targets and a blast in a ProjectileScene and checks whom the blast hurts, how much and
 * how often. Targets and blast are made inside one build, the player stands off to the side, and
 * frames then carry the blast through the targets or hold it on them. The blast lowers health; an
 * enemy brought below zero dies later, in its own tick.
 */
#include "game/player/bomb_damage.h"

#include <gtest/gtest.h>

#include "engine/render/visual.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/enemy_health.h"
#include "tests/game/player/boss_target.h"

namespace iw::test {
namespace {

// A slow blast from below climbs through a column of targets; each overlap lasts several frames.
TEST(BombDamage, TheBlastDamagesEachTargetItPassesOnceAndFliesOn) {
    ProjectileScene s({.playerAt = {4.0f, -3.4f}});
    std::vector<EnemyHealth*> enemies;
    BigAsteroidHealth* asteroid = nullptr;
    BossOneHealth* boss = nullptr;
    // A handle, since the blast is destroyed during the test and a plain pointer would dangle.
    Handle<Entity> blast;
    s.build([&] {
        for (float y : {-2.0f, 0.0f, 2.0f}) {
            auto& enemy = s.tagged("enemy", "Enemy", {0.0f, y}).add<EnemyHealth>();
            enemy.health = 100;
            enemies.push_back(&enemy);
        }
        asteroid = &s.tagged("asteroid", "AsteroidBig", {0.0f, 3.0f}).add<BigAsteroidHealth>();
        asteroid->health = 100;
        boss = &makeBossTarget(s, {0.0f, 4.0f});
        Entity& e = s.tagged("blast", "Bomb", {0.0f, -4.0f}, 0.5f);
        auto& damage = e.add<BombDamage>();
        damage.speed = 1.0f;
        damage.lifetime = 10.0f;
        damage.damage = 30;
        blast = e;
    });
    // 36 steps of 0.25 s at speed 1 lift the blast from -4 to 5. Each overlap spans several steps,
    // so a repeated hit would show as 40 or less instead of 100 - 30 = 70.
    s.frames(36, 0.25f);   // 9 s: the blast is past the boss
    ASSERT_TRUE(blast.valid());
    EXPECT_NEAR(blast->transform.position().y, 5.0f, 1e-3f);
    for (EnemyHealth* enemy : enemies) EXPECT_EQ(enemy->health, 70);
    EXPECT_EQ(asteroid->health, 70);
    EXPECT_FLOAT_EQ(boss->health, 90.0f);   // bossDamage, 10 by default
    // Brings the total to 40 steps, 10 s, which is the lifetime set above.
    s.frames(4, 0.25f);
    EXPECT_FALSE(blast.valid());   // lifetime over
    EXPECT_EQ(s.errors(), 0);
}

TEST(BombDamage, EnemiesItKillsDieInTheirOwnTick) {
    ProjectileScene s({.playerAt = {4.0f, -3.4f}});
    Handle<Entity> enemy;
    s.build([&] {
        Entity& e = s.tagged("enemy", "Enemy", {0.0f, 0.0f});
        e.add<EnemyHealth>().health = 20;
        enemy = e;
        auto& damage = s.tagged("blast", "Bomb", {0.0f, 0.0f}, 0.5f).add<BombDamage>();
        damage.lifetime = 10.0f;
        damage.damage = 30;
    });
    s.frames(2);
    EXPECT_FALSE(enemy.valid());
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);
}

// The blast skips TakeDamage for enemies and asteroids, but its hits flash white all the same.
TEST(BombDamage, EveryTargetItHitsFlashesWhite) {
    ProjectileScene s({.playerAt = {4.0f, -3.4f}});
    std::vector<Visual*> looks;
    s.build([&] {
        Entity& enemy = s.tagged("enemy", "Enemy", {-1.0f, 0.0f});
        enemy.add<EnemyHealth>().health = 100;
        Entity& asteroid = s.tagged("asteroid", "AsteroidBig", {0.0f, 0.0f});
        asteroid.add<BigAsteroidHealth>().health = 100;
        BossOneHealth& boss = makeBossTarget(s, {1.0f, 0.0f});
        for (Entity* e : {&enemy, &asteroid, &boss.entity()}) looks.push_back(&e->add<Visual>());
        auto& damage = s.tagged("blast", "Bomb", {0.0f, 0.0f}, 2.0f).add<BombDamage>();
        // Standing still, the blast with its radius of 2 covers the targets at -1, 0 and 1 all the
        // while, so a flash that ends shows that staying inside brings no second hit.
        damage.speed = 0.0f;
        damage.lifetime = 10.0f;
    });
    s.frames(1);
    for (Visual* v : looks) EXPECT_TRUE(v->flashing(s.w.time())) << v->entity().name();
    s.frames(3);
    for (Visual* v : looks) EXPECT_FALSE(v->flashing(s.w.time())) << v->entity().name() << ": the overlap hits once";
}

}  // namespace
}  // namespace iw::test
