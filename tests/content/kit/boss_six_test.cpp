// The warden as another scene (a boss rush) would take it: built switched off into a bare arena,
// waiting untouched until it is activated, then fighting with every gun, and leaving its record
// behind when it dies.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/kit/boss_six.h"
#include "content/kit/effects.h"
#include "content/kit/shots.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/store/saved_store.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/bullet_pool.h"
#include "game/enemies/circular_fire_patern_two.h"
#include "game/mission/score_manager.h"
#include "game/presentation/camera_shake.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// An arena with what the warden looks up: the sound registry, the score, the camera with its shake,
// the round bullets' pool and a ship to aim at. The warden is built switched off.
struct Arena {
    World world{WorldOptions{5, false}};
    std::shared_ptr<kit::Effects> fx = std::make_shared<kit::Effects>();
    std::shared_ptr<kit::Shots> shots = std::make_shared<kit::Shots>(kit::shots(*fx));
    Entity* warden = nullptr;
    BossHealthRef health;

    Arena() {
        world.setStore(SavedStore::inMemory());
        world.registerScene("arena", [this](World& w) {
            kit::soundRegistry(w, {"BossDead", "EnemyHit", "PlayerHit", "ShieldHit", "EnemyExplode"});
            ScoreManager& score = w.createEntity("score").add<ScoreManager>();
            Entity& canvas = w.createEntity("canvas");
            const RectPlacement r = kit::at(540, 1800, 300, 60);
            score.ScoreText = kit::label<RichText>(canvas, "scoreText", r, "0", 40);
            score.smallScore = kit::child(canvas, "smallScore");
            score.smallScoreText = kit::label<RichText>(*score.smallScore, "smallScoreText", r, "", 40);
            score.submitScoreText = kit::label<RichText>(canvas, "submitScoreText", r, "", 40);
            score.bestScoreText = kit::label<RichText>(canvas, "bestScoreText", r, "", 40);
            w.createEntity("bulletPool").add<BulletPool>().pooledBullet = shots->round;
            Entity& cameraEntity = w.createEntity("Main Camera");
            cameraEntity.setTag("MainCamera");
            Camera& camera = cameraEntity.add<Camera>();
            CameraShake& shake = cameraEntity.add<CameraShake>();
            Entity& ship = w.createEntity("ship");
            ship.setTag("Player");
            ship.transform.setPosition({0, -3.4f, 0});
            const kit::BossSix built = kit::buildBossSix(w, *fx, *shots, kit::bombBlast(*fx), shake, camera, false);
            warden = built.entity;
            health = *built.health;
        });
        world.loadScene("arena");
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    std::multiset<std::string> bulletsInFlight() {
        std::multiset<std::string> names;
        for (Entity* e : world.findAllTagged("EnemyBullet")) names.insert(e->name());
        return names;
    }
};

TEST(BossSix, BuiltSwitchedOffItWaitsUntouchedUntilActivated) {
    Arena arena;
    ASSERT_NE(arena.warden, nullptr);
    EXPECT_FALSE(arena.warden->activeSelf());
    arena.frames(150);   // five seconds
    EXPECT_EQ(arena.world.findTagged("BossOne"), nullptr);
    EXPECT_TRUE(arena.bulletsInFlight().empty());
    EXPECT_FALSE(arena.health->bossIsDead);

    arena.warden->setActive(true);
    arena.frames(1);
    EXPECT_EQ(arena.world.findTagged("BossOne"), arena.warden);
    // Its health is filled when it first comes on.
    EXPECT_EQ(arena.health->health, arena.health->maxHealth);
    EXPECT_GT(arena.health->maxHealth, 160.0f);
}

TEST(BossSix, OnceOnItFiresItsVolleysAndAimedShotsAndTheSpiralComesWithTheSecondSatellite) {
    Arena arena;
    arena.warden->setActive(true);
    std::multiset<std::string> seen;
    for (int i = 0; i < 120; ++i) {
        arena.frames(1);
        for (const std::string& name : arena.bulletsInFlight()) seen.insert(name);
    }
    EXPECT_GT(seen.count("bossBullet"), 0u);
    EXPECT_GT(seen.count("groundBullet"), 0u);   // the turret's aimed shot
    EXPECT_EQ(seen.count("roundBullet"), 0u);
    EXPECT_EQ(arena.world.findObjects<CircularFirePaternTwo>().size(), 0u);

    // Down to the second satellite's threshold: the spiral joins.
    BossOneHealth& boss = *arena.health.component();
    boss.TakeDamage(int(arena.health->health) - 60);
    arena.frames(60);
    EXPECT_EQ(arena.world.findObjects<CircularFirePaternTwo>().size(), 1u);
    EXPECT_GT(arena.bulletsInFlight().count("roundBullet"), 0u);
}

TEST(BossSix, ItsDeathLeavesTheRecordDeadAndTakesItsPartsAlong) {
    Arena arena;
    arena.warden->setActive(true);
    arena.frames(2);
    arena.health.component()->TakeDamage(10000);
    arena.frames(3);
    EXPECT_TRUE(arena.health->bossIsDead);
    EXPECT_LE(arena.health->health, 0.0f);
    EXPECT_EQ(arena.world.findTagged("BossOne"), nullptr);
    EXPECT_EQ(arena.world.findObjects<CircularFirePaternTwo>().size(), 0u);
    for (const LogLine& line : arena.world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace iw
