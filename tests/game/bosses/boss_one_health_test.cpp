#include "game/bosses/boss_one_health.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "game/bosses/activate_satelites.h"
#include "game/bosses/destroy_satelite.h"
#include "game/bosses/floating_health_bar.h"
#include "game/mission/boss_rush_two.h"
#include "tests/game/enemies/health_scene.h"

namespace iw::test {
namespace {

// A boss as the mission scenes build it: body tagged "BossOne" with a trigger circle, a fire point
// and the health bar below it.
struct BossScene : HealthScene {
    Entity* boss = nullptr;
    BossOneHealth* health = nullptr;
    Slider* bar = nullptr;

    explicit BossScene(float maxHealth = 100, bool startActive = true) {
        World::BuildScope build(w);
        boss = &w.createEntity("Boss");
        boss->setTag("BossOne");
        boss->setActive(startActive);
        boss->transform.setPosition({0, 3, 0});
        boss->add<CircleCollider2D>(1.0f, true);
        health = &boss->add<BossOneHealth>();
        health->maxHealth = maxHealth;
        health->impactParticle = explosion;
        health->impactParticleTwo = taggedTemplate("ExplosionTwo", "ExplosionTwo");
        health->regularBomb = taggedTemplate("Blast", "Bomb");
        Entity& firePoint = w.createEntity("FirePoint", boss);
        firePoint.transform.setLocalPosition({0, -1, 0});
        health->firePoint = &firePoint;
        health->testProperties = CameraShake::Properties{0, 0.5f, 10, 1, 0, 0.5f, 0};
        Entity& barEntity = w.createEntity("HealthBar", boss);
        bar = &barEntity.add<Slider>();
        FloatingHealthBar& floating = barEntity.add<FloatingHealthBar>();
        floating.slider = bar;
        floating.camera = &shakeEntity->add<Camera>();
        floating.target = boss;
        floating.offset = {0, -1.5f, 0};
    }

    // One shot of `damage` arriving in the next physics step.
    void hit(int damage) {
        shot(glm::vec2(boss->transform.position()), damage);
        frames(1);
    }
};

TEST(BossOneHealth, CreationFillsHealthAndTheBar) {
    BossScene s(250);
    EXPECT_FLOAT_EQ(s.health->health, 250);
    EXPECT_FALSE(s.health->bossIsDead);
    EXPECT_FLOAT_EQ(s.bar->value(), 1.0f);
}

TEST(BossOneHealth, TheBarRunsOneHitBehind) {
    BossScene s(100);
    s.hit(10);
    EXPECT_FLOAT_EQ(s.health->health, 90);
    EXPECT_FLOAT_EQ(s.bar->value(), 1.0f);   // the health before this hit
    s.hit(10);
    EXPECT_FLOAT_EQ(s.health->health, 80);
    EXPECT_FLOAT_EQ(s.bar->value(), 0.9f);
    s.hit(30);
    EXPECT_FLOAT_EQ(s.bar->value(), 0.8f);
    EXPECT_FALSE(s.health->bossIsDead);
}

TEST(BossOneHealth, AnInactiveBossFillsItsHealthAndDrawsItsScoreWhenFirstActivated) {
    BossScene s(80, false);
    s.frames(2);
    EXPECT_FLOAT_EQ(s.health->health, 0);   // nothing has run yet
    EXPECT_EQ(s.health->randomScore, 0);
    EXPECT_EQ(s.audio.plays("BossDead"), 0);
    s.boss->setActive(true);
    EXPECT_FLOAT_EQ(s.health->health, 80);
    EXPECT_GE(s.health->randomScore, 50);
    EXPECT_FLOAT_EQ(s.bar->value(), 1.0f);
    s.frames(2);
    EXPECT_FALSE(s.health->bossIsDead);
}

TEST(BossOneHealth, ScoreIsDrawnFrom50To70AtCreation) {
    HealthScene s;
    std::set<int> scores;
    for (int i = 0; i < 400; ++i) scores.insert(s.w.createEntity("boss").add<BossOneHealth>().randomScore);
    EXPECT_EQ(scores.size(), 21u);
    EXPECT_EQ(*scores.begin(), 50);
    EXPECT_EQ(*scores.rbegin(), 70);
}

TEST(BossOneHealth, DeathRunsOnceAtTheNextFrameTickAndRemovesTheBossWithItsBar) {
    BossScene s(20);
    const int points = s.health->randomScore;
    s.hit(10);
    // The fatal hit takes health exactly to 0: the death runs in the same frame's tick.
    s.shot({0, 3}, 10);
    s.frames(1);
    EXPECT_EQ(s.audio.plays("BossDead"), 1);
    ASSERT_EQ(s.count("Explosion"), 1);
    ASSERT_EQ(s.count("ExplosionTwo"), 1);
    ASSERT_EQ(s.count("Bomb"), 1);
    EXPECT_EQ(s.w.findTagged("Explosion")->transform.position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(s.w.findTagged("ExplosionTwo")->transform.position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(s.w.findTagged("Bomb")->transform.position(), glm::vec3(0, 2, 0));   // at the fire point
    EXPECT_EQ(s.w.findTagged("Bomb")->transform.rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_NE(s.shakeEntity->transform.localPosition(), glm::vec3(0));   // the shake has begun
    EXPECT_EQ(s.score->Score, points);
    EXPECT_EQ(s.count("BossOne"), 0);
    EXPECT_EQ(s.w.findObject<FloatingHealthBar>(), nullptr);

    s.frames(5);
    EXPECT_EQ(s.audio.plays("BossDead"), 1);
    EXPECT_EQ(s.score->Score, points);
    EXPECT_EQ(s.count("Bomb"), 1);
}

TEST(BossOneHealth, HitsBeforeTheDeathTickStillLowerHealthAndMoveTheBar) {
    BossScene s(10);
    s.shot({0, 3}, 10);
    s.shot({0.2f, 3}, 10);   // both land in the same step: the second one after the fatal one
    Shared<const BossHealthRecord> record = s.health->record();
    s.frames(1);
    EXPECT_FLOAT_EQ(record->health, -10);
    EXPECT_TRUE(record->bossIsDead);
    EXPECT_EQ(s.audio.plays("BossDead"), 1);
}

TEST(BossOneHealth, RecordStaysReadableAfterTheBossIsRemoved) {
    BossScene s(10);
    Handle<BossOneHealth> handle(s.health);
    Shared<const BossHealthRecord> record = s.health->record();
    EXPECT_FALSE(record->bossIsDead);
    EXPECT_FLOAT_EQ(record->maxHealth, 10);
    s.hit(15);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FALSE(handle.valid());
        EXPECT_TRUE(record->bossIsDead);
        EXPECT_FLOAT_EQ(record->health, -5);
        s.frames(1);
    }
}

// Readers hold the reference the scene gave them; they first read it only after the boss has died
// and been removed (their entities switched on late), and still see it dead, with no error.
TEST(BossOneHealth, ReadersGivenTheBossGoOnReadingItAfterItIsRemoved) {
    BossScene s(10);
    Entity* satelite = nullptr;
    Entity* watcher = nullptr;
    Entity* link = nullptr;
    Entity* nextBoss = nullptr;
    Entity* sateliteOne = nullptr;
    {
        World::BuildScope build(s.w);
        satelite = &s.w.createEntity("Satelite");
        satelite->setActive(false);
        satelite->add<DestroySatelite>().bossHealth = s.health;
        sateliteOne = &s.w.createEntity("SateliteOne");
        Entity& sateliteTwo = s.w.createEntity("SateliteTwo");
        watcher = &s.w.createEntity("Watcher");
        watcher->setActive(false);
        auto& activate = watcher->add<ActivateSatelites>();
        activate.bossHealth = s.health;
        activate.sateliteOne = sateliteOne;
        activate.sateliteTwo = &sateliteTwo;
        nextBoss = &s.w.createEntity("NextBoss");
        link = &s.w.createEntity("Link");
        link->setActive(false);
        auto& rush = link->add<BossRushTwo>();
        rush.bossOne = s.health;
        rush.bossTwo = nextBoss;
    }
    Handle<Entity> boss(s.boss);
    s.hit(15);
    s.frames(2);
    ASSERT_FALSE(boss.valid());

    Handle<Entity> sateliteHandle(satelite);
    satelite->setActive(true);
    watcher->setActive(true);
    link->setActive(true);
    s.frames(4);
    EXPECT_FALSE(sateliteHandle.valid());    // removed: the boss's health has run out
    EXPECT_TRUE(sateliteOne->activeSelf());  // brought in: health at or below 100
    EXPECT_FALSE(nextBoss->activeSelf());
    s.frames(int(2.0f / (1.0f / 30.0f)) + 1);
    EXPECT_TRUE(nextBoss->activeSelf());     // the rush goes on two seconds after it saw the death
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 0);
}

TEST(BossOneHealth, RammingThePlayerCostsAHeartAndTenHealth) {
    BossScene s(100);
    HealthManager& ship = s.player();
    s.boss->transform.setPosition({0, -3.4f, 0});
    s.frames(1);
    EXPECT_EQ(ship.currentHealth, 2);
    EXPECT_FLOAT_EQ(s.health->health, 90);
    EXPECT_FLOAT_EQ(s.bar->value(), 1.0f);

    // Back off and ram again within the player's grace period: the player is spared, the boss is not.
    s.boss->transform.setPosition({0, 3, 0});
    s.frames(1);
    s.boss->transform.setPosition({0, -3.4f, 0});
    s.frames(1);
    EXPECT_EQ(ship.currentHealth, 2);
    EXPECT_FLOAT_EQ(s.health->health, 80);
}

TEST(BossOneHealth, OtherContactsAreNotItsBusiness) {
    BossScene s(100);
    s.tagged("Enemy", {0, 3});
    s.tagged("EnemyBullet", {0, 3});
    s.frames(2);
    EXPECT_FLOAT_EQ(s.health->health, 100);
}

}  // namespace
}  // namespace iw::test
