/*
 * Checks what happens when an enemy carrying EnemyPlayerCollision touches the player: both lose
 * health, two effects appear at the enemy, and a death is left to the enemy's own health logic.
 * RamScene supplies the ship and rammer() the enemies, placed on the ship or away from it. One
 * step of the scene is enough for a contact to take effect.
 */
#include "game/enemies/enemy_player_collision.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/health_scene.h"

namespace iw::test {
namespace {

struct RamScene : HealthScene {
    HealthManager* ship = nullptr;

    RamScene() { ship = &player(); }

    Entity& rammer(glm::vec2 at, int health, const std::string& name = "Rammer") {
        Entity& e = enemy(at, health, name);
        EnemyPlayerCollision& ram = e.add<EnemyPlayerCollision>();
        ram.impactParticle = explosion;
        ram.shockParticle = shock;
        // This number decides the drop on a death (3 gives a ShotUp below), so it is fixed here; a
        // test that wants a certain drop sets it after this call.
        e.get<EnemyHealth>()->randomNumber = 0;
        return e;
    }
};

// This does not place the ship; it has to match where player() puts it, or the rammers would miss.
const glm::vec2 kShip{0, -3.4f};

TEST(EnemyPlayerCollision, RammingHurtsThePlayerAndTheEnemyWithoutKillingItThere) {
    RamScene s;
    // The 0.6 offset still touches the ship but tells the two positions apart, so the effects are
    // shown to appear at the enemy.
    Entity& enemy = s.rammer(kShip + glm::vec2(0.6f, 0), 50);
    s.frames(1);
    EXPECT_EQ(s.ship->currentHealth, 2);
    EXPECT_EQ(enemy.get<EnemyHealth>()->health, 20);
    EXPECT_EQ(s.count("Enemy"), 1);
    // Both effects at the enemy, unrotated; the explosion first.
    ASSERT_EQ(s.count("Explosion"), 1);
    ASSERT_EQ(s.count("Shock"), 1);
    Entity& blast = *s.w.findTagged("Explosion");
    Entity& shock = *s.w.findTagged("Shock");
    EXPECT_LT(blast.serial(), shock.serial());
    EXPECT_EQ(blast.transform.position(), glm::vec3(kShip + glm::vec2(0.6f, 0), 0));
    EXPECT_EQ(shock.transform.position(), glm::vec3(kShip + glm::vec2(0.6f, 0), 0));
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 0);
}

TEST(EnemyPlayerCollision, ARamThatTakesTheLastHitPointsDiesWithTheUsualReward) {
    RamScene s;
    Entity& enemy = s.rammer(kShip, 30);
    enemy.get<EnemyHealth>()->randomNumber = 3;
    // Read before the step, because the enemy is destroyed during it: 30 hit points less the ram's
    // 30 leaves none.
    const int points = enemy.get<EnemyHealth>()->randomScore;
    s.frames(1);
    EXPECT_EQ(s.count("Enemy"), 0);
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);
    EXPECT_EQ(s.score->Score, points);
    EXPECT_EQ(s.count("ShotUp"), 1);
    EXPECT_EQ(s.count("Explosion"), 2);   // the ram's and the death's
}

TEST(EnemyPlayerCollision, EnemyLosesItsHitPointsEvenDuringThePlayersGracePeriod) {
    RamScene s;
    s.rammer(kShip, 100, "first");
    // Parked away from the ship so that only the first enemy rams in the first frame. Its later
    // contact takes it from 100 to 70 while the ship stays at 2.
    Entity& second = s.rammer({5, 5}, 100, "second");
    s.frames(1);
    ASSERT_EQ(s.ship->currentHealth, 2);
    ASSERT_TRUE(s.ship->isHit);
    second.transform.setPosition({kShip, 0});   // within the 0.2 s after the first hit
    s.frames(1);
    EXPECT_EQ(second.get<EnemyHealth>()->health, 70);
    EXPECT_EQ(s.ship->currentHealth, 2);
}

TEST(EnemyPlayerCollision, OtherTagsAreIgnored) {
    RamScene s;
    Entity& enemy = s.rammer({3, 3}, 50);
    s.tagged("PlayerBullet", {3, 3});
    s.tagged("Shield", {3, 3});
    s.frames(2);
    EXPECT_EQ(enemy.get<EnemyHealth>()->health, 50);
    EXPECT_EQ(s.count("Explosion") + s.count("Shock"), 0);
    EXPECT_EQ(s.ship->currentHealth, 3);
}

}  // namespace
}  // namespace iw::test
