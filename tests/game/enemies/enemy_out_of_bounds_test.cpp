#include "game/enemies/enemy_out_of_bounds.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/health_scene.h"

namespace iw::test {
namespace {

TEST(EnemyOutOfBounds, AnEnemyBelowTheLineGoesWithoutAnyReward) {
    struct Case {
        float line;   // outOfBounds
        float y;      // where the enemy is pushed
        bool removed;
    };
    const Case cases[] = {
        {-6.0f, -6.0f, false},   // on the line stays
        {-6.0f, -6.01f, true},
        {-6.0f, -20.0f, true},
        {-3.0f, -3.5f, true},    // a scene's own line
        {-3.0f, -2.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        HealthScene s;
        Entity& enemy = s.enemy({0, 0}, 5);
        enemy.get<EnemyHealth>()->randomNumber = 7;   // would drop a heart on a death
        EnemyOutOfBounds& bounds = enemy.add<EnemyOutOfBounds>();
        if (c.line != -6.0f) bounds.outOfBounds = c.line;   // otherwise the default line
        Handle<Entity> handle(enemy);
        s.frames(1);
        enemy.transform.setPosition({0, c.y, 0});
        s.frames(1);
        EXPECT_EQ(handle.valid(), !c.removed);
        EXPECT_EQ(s.audio.plays("EnemyExplode"), 0);
        EXPECT_EQ(s.score->Score, 0);
        EXPECT_EQ(s.count("HeartUp") + s.count("Explosion"), 0);
    }
}

}  // namespace
}  // namespace iw::test
