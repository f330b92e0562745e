// The second boss's builder on its own, as a scene that brings bosses on one after another uses
// it: created switched off, it waits; switched on, it flies and fires, raises its deck guns at 100
// and 60 health, and at its death the deck guns go with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "content/kit/boss_one.h"
#include "content/kit/boss_two.h"
#include "content/kit/effects.h"
#include "content/kit/shots.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "game/bosses/activate_satelites.h"
#include "game/bosses/boss_one_health.h"
#include "game/presentation/camera_shake.h"
#include "tests/support/probe.h"

namespace iw {
namespace {

struct BossTwoAlone {
    test::QuietWorld world;
    std::shared_ptr<kit::Effects> fx = std::make_shared<kit::Effects>();
    std::shared_ptr<kit::Shots> shots = std::make_shared<kit::Shots>(kit::shots(*fx));
    kit::BossTwo boss;
    Shared<const BossHealthRecord> record;

    BossTwoAlone() {
        world.registerScene("BossTwoAlone", [this](World& w) {
            kit::soundRegistry(w, {"BossDead", "EnemyExplode", "EnemyHit", "PlayerHit", "ShieldHit"});
            Entity& cameraEntity = w.createEntity("Main Camera");
            cameraEntity.setTag("MainCamera");
            cameraEntity.transform.setPosition({0, 0, -10});
            Camera& camera = cameraEntity.add<Camera>();
            CameraShake& shake = cameraEntity.add<CameraShake>();
            Entity& ship = w.createEntity("ship");
            ship.setTag("Player");
            ship.transform.setPosition({0, -3.4f, 0});
            boss = kit::buildBossTwo(w, *fx, *shots, kit::bombBlast(*fx), shake, false);
            kit::bossHealthBar(*boss.entity, camera);
        });
        world.loadScene("BossTwoAlone");
        record = boss.health->record();
    }

    // Names of the enemy shots on screen now.
    std::multiset<std::string> shotsNow() {
        std::multiset<std::string> names;
        for (Entity* e : world.findAllTagged("EnemyBullet")) names.insert(e->name());
        return names;
    }
    // Frames until `done` holds (at most `limit`); whether it did.
    template <class F>
    bool until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.frames(1);
        }
        return done();
    }
};

TEST(BossTwoKit, CreatedOffItWaitsThenFliesFiresAndRaisesItsDeckGunsAsItWeakens) {
    BossTwoAlone s;
    Entity& boss = *s.boss.entity;
    const glm::vec3 placed = boss.transform.position();
    s.world.frames(60);
    EXPECT_FALSE(boss.activeSelf());
    EXPECT_EQ(s.world.findTagged("BossOne"), nullptr);
    EXPECT_TRUE(s.shotsNow().empty());
    EXPECT_EQ(boss.transform.position(), placed);

    boss.setActive(true);
    EXPECT_EQ(s.record->health, 260.0f);
    ASSERT_TRUE(s.until([&] { return s.shotsNow().count("bossTwoBullet") + s.shotsNow().count("bossTwoHeavyBullet") > 0; },
                        90));
    EXPECT_NE(boss.transform.position(), placed) << "it flies its waypoints";
    auto* deckGuns = boss.get<ActivateSatelites>();
    ASSERT_NE(deckGuns, nullptr);
    EXPECT_FALSE(deckGuns->sateliteOne->activeSelf());
    EXPECT_FALSE(deckGuns->sateliteTwo->activeSelf());

    // The aimed turret rises at 100 and fires ground bullets at the ship.
    s.boss.health->TakeDamage(160);
    s.world.frames(1);
    EXPECT_TRUE(deckGuns->sateliteOne->activeSelf());
    EXPECT_FALSE(deckGuns->sateliteTwo->activeSelf());
    EXPECT_TRUE(s.until([&] { return s.shotsNow().count("groundBullet") > 0; }, 60));

    // The fan rises at 60 and throws six shots at once.
    s.boss.health->TakeDamage(40);
    s.world.frames(1);
    ASSERT_TRUE(deckGuns->sateliteTwo->activeSelf());
    std::size_t most = 0;
    for (int i = 0; i < 90; ++i) {
        s.world.frames(1);
        most = std::max(most, s.shotsNow().count("bossTwoBullet"));
    }
    EXPECT_GE(most, 6u);

    // Shot down: dead for good, and the deck guns go with the hull.
    Handle<Entity> turret = deckGuns->sateliteOne;
    Handle<Entity> fan = deckGuns->sateliteTwo;
    s.boss.health->TakeDamage(61);
    s.world.frames(3);
    EXPECT_TRUE(s.record->bossIsDead);
    EXPECT_FALSE(turret.get());
    EXPECT_FALSE(fan.get());
    EXPECT_EQ(s.world.log().count(LogLevel::Error), 0);
    for (const LogLine& line : s.world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace iw
