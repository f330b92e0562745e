// The turret boss built on its own, as a boss-rush scene builds it: inactive until brought on, then
// at full health with its turrets at work around where it was put, and gone, turrets and all, with
// its body.

#include "content/kit/boss_three.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "content/kit/effects.h"
#include "content/kit/shots.h"
#include "content/kit/widgets.h"
#include "engine/audio/silent_audio.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/camera.h"
#include "game/bosses/boss_one_health.h"
#include "game/presentation/camera_shake.h"

namespace iw {
namespace {

// A scene with only what the boss looks up: the sound registry, the camera with its shake and a
// ship far below, out of reach of its guns.
struct Arena {
    World world{WorldOptions{4, false}};
    HeadlessRunner runner{world};
    kit::BossThree boss;
    Shared<const BossHealthRecord> record;

    explicit Arena(glm::vec3 at) {
        SilentAudio::install(world);
        world.registerScene("arena", [this, at](World& w) {
            auto fx = std::make_shared<kit::Effects>();
            auto shots = std::make_shared<kit::Shots>(kit::shots(*fx));
            kit::keepAlive(w, {fx, shots});
            kit::soundRegistry(w, {"BossDead", "EnemyExplode", "ShieldHit", "PlayerHit"});
            Entity& camera = w.createEntity("Main Camera");
            camera.setTag("MainCamera");
            camera.transform.setPosition({0, 0, -10});
            Camera& view = camera.add<Camera>();
            CameraShake& shake = camera.add<CameraShake>();
            w.createEntity("ship").setTag("Player");
            w.findTagged("Player")->transform.setPosition({0, -60, 0});
            boss = kit::buildBossThree(w, *fx, *shots, kit::bombBlast(*fx), shake, view, at);
            record = boss.health->record();
        });
        runner.load("arena");
    }
    std::vector<Entity*> turrets() const { return world.findAllTagged("BossThreeTourete"); }
};

TEST(BossThreeKit, WaitsInactiveThenFightsAtFullHealthAroundWhereItWasPut) {
    for (const glm::vec3 at : {glm::vec3(0, 3.3f, 0), glm::vec3(1.0f, 2.8f, 0)}) {
        SCOPED_TRACE(at.x);
        Arena arena(at);
        arena.runner.run(60);
        EXPECT_EQ(arena.world.findTagged("BossOne"), nullptr);
        EXPECT_TRUE(arena.turrets().empty());
        EXPECT_TRUE(arena.world.findAllTagged("EnemyBullet").empty());

        arena.boss.entity->setActive(true);
        arena.runner.run(1);
        EXPECT_EQ(arena.record->health, arena.record->maxHealth);
        ASSERT_EQ(arena.turrets().size(), 3u);

        // Twelve seconds of the fight: the sway turret reaches both ends of its sway, exactly,
        // the flank turrets get down to the ship's side of the screen, and the guns fire.
        float swayLeft = std::numeric_limits<float>::max(), swayRight = -swayLeft, lowest = at.y;
        bool fired = false;
        for (int i = 0; i < 360; ++i) {
            arena.runner.run(1);
            for (Entity* t : arena.turrets()) {
                const glm::vec3 p = t->transform.position();
                if (t->name() == "swayTurret") {
                    swayLeft = std::min(swayLeft, p.x);
                    swayRight = std::max(swayRight, p.x);
                } else {
                    lowest = std::min(lowest, p.y);
                }
            }
            fired = fired || !arena.world.findAllTagged("EnemyBullet").empty();
        }
        EXPECT_FLOAT_EQ(swayLeft, at.x - 0.95f);
        EXPECT_FLOAT_EQ(swayRight, at.x + 0.95f);
        EXPECT_NEAR(lowest, at.y - 4.6f, 1e-3f);
        EXPECT_TRUE(fired);
        EXPECT_FALSE(arena.record->bossIsDead);
        // Everything the boss needs comes with it or is found in the scene.
        for (const LogLine& line : arena.world.log().lines())
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

TEST(BossThreeKit, TheTurretsGoWithTheBodyAndTheRecordStaysReadable) {
    Arena arena({0, 3.3f, 0});
    arena.boss.entity->setActive(true);
    arena.runner.run(30);
    ASSERT_EQ(arena.turrets().size(), 3u);
    arena.boss.health->TakeDamage(int(arena.record->maxHealth));
    arena.runner.run(2);
    EXPECT_EQ(arena.world.findTagged("BossOne"), nullptr);
    EXPECT_TRUE(arena.turrets().empty());
    EXPECT_TRUE(arena.record->bossIsDead);
    EXPECT_LE(arena.record->health, 0.0f);
}

}  // namespace
}  // namespace iw
