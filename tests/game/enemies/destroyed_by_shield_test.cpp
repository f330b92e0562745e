/*
 * Puts a target carrying DestroyedByShield into overlap with a tagged toucher, runs one frame and
 * looks at what is left of the target. ShieldScene picks the health component from the target's
 * tag, and hitPoints() reads it back whichever type it is. The first test goes through the pairs
 * of tags; the second follows shield damage on into the enemy's ordinary death.
 */
#include "game/enemies/destroyed_by_shield.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/health_scene.h"

namespace iw::test {
namespace {

// One entity of each kind the shield reacts to, with DestroyedByShield, touching `toucher`.
struct ShieldScene : HealthScene {
    Entity* target = nullptr;

    // The target stays at the origin with a radius of 0.5 and the toucher is placed 0.3 away, so
    // they overlap from the first physics step. An EnemyBullet gets no health component.
    ShieldScene(const std::string& ownTag, const std::string& toucher) {
        {
            World::BuildScope build(w);
            target = &w.createEntity(ownTag);
            target->setTag(ownTag);
            target->add<CircleCollider2D>(0.5f, true);
            if (ownTag == "Enemy") equip(target->add<EnemyHealth>(), 150);
            if (ownTag == "AsteroidBig") equip(target->add<BigAsteroidHealth>(), 150);
            // Only maxHealth is set here; the expected 145 shows that the current health is filled
            // from it.
            if (ownTag == "BossOne") target->add<BossOneHealth>().maxHealth = 150;
            target->add<DestroyedByShield>();
        }
        tagged(toucher, {0.3f, 0});
    }

    // Needs a living target with one of the three health types. The last lookup is not checked, so
    // call it neither for an EnemyBullet nor after the target's removal.
    float hitPoints() const {
        if (auto* h = target->get<EnemyHealth>()) return float(h->health);
        if (auto* h = target->get<BigAsteroidHealth>()) return float(h->health);
        return target->get<BossOneHealth>()->health;
    }
};

TEST(DestroyedByShield, ShieldHurtsEnemiesAsteroidsAndBossesAndRemovesEnemyBullets) {
    struct Case {
        std::string own, toucher;
        float hitPointsAfter;   // -1: the entity is removed
    };
    // All health starts at 150: the shield takes 101 from enemies and asteroids, leaving 49, but 5
    // from a boss, leaving 145.
    const Case cases[] = {
        {"Enemy", "Shield", 49},
        {"AsteroidBig", "Shield", 49},
        {"BossOne", "Shield", 145},
        {"EnemyBullet", "Shield", -1},
        {"EnemyBullet", "Bomb", -1},   // a bomb blast removes enemy bullets too...
        {"Enemy", "Bomb", 150},        // ...but its damage to enemies is the blast's own business
        {"Enemy", "Player", 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own + " touching " + c.toucher);
        ShieldScene s(c.own, c.toucher);
        Handle<Entity> handle(s.target);
        s.frames(1);
        if (c.hitPointsAfter < 0) {
            EXPECT_FALSE(handle.valid());
        } else {
            ASSERT_TRUE(handle.valid());
            EXPECT_EQ(s.hitPoints(), c.hitPointsAfter);
        }
    }
}

TEST(DestroyedByShield, ShieldDamageKillsInTheNextFrameTickWithTheReward) {
    ShieldScene s("Enemy", "Shield");
    EnemyHealth& h = *s.target->get<EnemyHealth>();
    // Equal to the shield's damage, so health lands exactly on 0, which already kills.
    h.health = 101;
    h.randomNumber = 1;
    // Copied before the frame because the component is removed along with the enemy.
    const int points = h.randomScore;
    s.frames(1);
    EXPECT_EQ(s.count("Enemy"), 0);
    EXPECT_EQ(s.count("StarUp"), 1);
    EXPECT_EQ(s.score->Score, points);
}

}  // namespace
}  // namespace iw::test
