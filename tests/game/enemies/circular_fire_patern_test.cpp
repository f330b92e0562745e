#include "game/enemies/circular_fire_patern.h"

#include <gtest/gtest.h>

#include "game/enemies/circular_fire_patern_two.h"
#include "game/enemies/enemy_health.h"
#include "tests/game/enemies/gun_range.h"

namespace iw::test {
namespace {

// The first emitter stops for good once its enemy is below 6 health; the second never stops.
TEST(CircularFirePatern, StopsForGoodOnceItsEnemyIsBelowSix) {
    GunRange r;
    EnemyHealth* health = nullptr;
    r.build([&] {
        r.makePool();
        Entity& enemy = r.point("Enemy", {0.0f, 2.0f, 0.0f});
        health = &enemy.add<EnemyHealth>();
        health->health = 6;
        Entity& one = r.point("Emitter one", {-1.0f, 2.0f, 0.0f}, 0.0f, &enemy);
        one.add<CircularFirePatern>().enemyHealth = health;
        r.point("Emitter two", {1.0f, 2.0f, 0.0f}, 0.0f, &enemy).add<CircularFirePaternTwo>();
    });
    auto shotsFrom = [&](float x) {
        int n = 0;
        for (const Launch& l : *r.launches) n += l.at.x == x ? 1 : 0;
        return n;
    };
    r.frames(10, 0.1f);   // at 6 health both keep firing
    EXPECT_EQ(shotsFrom(-1.0f), 3);
    EXPECT_EQ(shotsFrom(1.0f), 6);

    health->TakeDamage(1);
    r.frames(1, 0.1f);
    const int firstCount = shotsFrom(-1.0f);
    health->health = 20;   // even back above the line it stays quiet
    r.frames(20, 0.1f);
    EXPECT_EQ(shotsFrom(-1.0f), firstCount);
    EXPECT_EQ(shotsFrom(1.0f), 16);
    EXPECT_EQ(r.errors(), 0);
}

}  // namespace
}  // namespace iw::test
