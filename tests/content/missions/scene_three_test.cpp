// Zone Three played headless by the autoplay bot: invader formations, shield domes and the turret
// boss, through the real scene and the mission manager's panels.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "content/zones.h"
#include "engine/audio/silent_audio.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/store/saved_store.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_three_shoot_tourete.h"
#include "game/bosses/boss_three_tourette.h"
#include "game/bosses/move_boss_three_tourette.h"
#include "game/enemies/invader_shoot1.h"
#include "game/enemies/invader_shoot10.h"
#include "game/enemies/invader_shoot2.h"
#include "game/enemies/invader_shoot3.h"
#include "game/enemies/invader_shoot4.h"
#include "game/enemies/invader_shoot5.h"
#include "game/enemies/invader_shoot6.h"
#include "game/enemies/invader_shoot7.h"
#include "game/enemies/invader_shoot8.h"
#include "game/enemies/invader_shoot9.h"
#include "game/enemies/invader_shooting.h"
#include "game/enemies/space_invader_holder_movement.h"
#include "game/enemies/space_invader_movement.h"
#include "game/mission/boss_trigger.h"
#include "game/presentation/rotate_sky.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

// Zone Three from its start panel, with the bot at the controls and an in-memory save.
struct ZoneThree {
    World world;
    SilentAudio& audio = SilentAudio::install(world);
    HeadlessRunner runner{world};
    AutoplayBot bot{world};

    explicit ZoneThree(unsigned long long seed) : world(WorldOptions{seed, false}) {
        world.setStore(SavedStore::inMemory());
        registerScenes(world);
        runner.beforeFrame = [this](World&, long long frame) { bot.beforeFrame(frame); };
        runner.load("SceneThree");
    }

    // Frames until the bot is done or `limit` frames have run; `each` looks at every frame.
    void playOut(long long limit, const std::function<void()>& each = {}) {
        while (runner.framesRun() < limit && !bot.finished()) {
            runner.run(1);
            if (each) each();
        }
    }
};

TEST(SceneThree, BotBringsDownTheTurretBossAndTheVictoryLeadsOn) {
    ZoneThree zone(7);
    zone.runner.run(1);
    // The boss waits inactive behind the trigger until the approach; its record is readable now
    // and stays so after the boss is gone.
    auto* trigger = zone.world.findObject<BossTrigger>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_FALSE(trigger->boss->activeSelf());
    const Shared<const BossHealthRecord> record = trigger->boss->get<BossOneHealth>()->record();
    long long bossSeenAt = -1;
    zone.playOut(12000, [&] {
        if (bossSeenAt < 0 && zone.world.findTagged("BossOne")) bossSeenAt = zone.runner.framesRun();
    });
    ASSERT_EQ(zone.bot.outcome(), AutoplayBot::Outcome::Victory) << "frames: " << zone.runner.framesRun();
    EXPECT_TRUE(record->bossIsDead);
    EXPECT_LE(record->health, 0.0f);
    // A zone of a few minutes: the waves take most of it, then the fight.
    EXPECT_GT(bossSeenAt, 90 * 30);
    EXPECT_GT(zone.runner.framesRun(), bossSeenAt + 15 * 30);
    // Every reference of the scene is wired: a whole zone logs no scene error.
    for (const LogLine& line : zone.world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

    // The victory button opens zone Four and loads its briefing once that zone is built.
    zone.runner.run(3);
    const content::Zone* four = content::findZone(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(zone.world.activeSceneName(), four->build ? std::string(four->intro) : names::zoneSelectScene);
    EXPECT_EQ(zone.world.store().getInt(keys::UnlockedNumber), 4);
}

TEST(SceneThree, EveryInvaderAndTurretPartRunsAndTheShieldDomesReact) {
    // What the zone is made of, each checked for a live instance at some frame of the run.
    const std::map<std::string, std::function<bool(World&)>> kinds{
        {"SpaceInvaderHolderMovement", [](World& w) { return w.findObject<SpaceInvaderHolderMovement>(); }},
        {"SpaceInvaderMovement", [](World& w) { return w.findObject<SpaceInvaderMovement>(); }},
        {"InvaderShooting", [](World& w) { return w.findObject<InvaderShooting>(); }},
        {"InvaderShoot1", [](World& w) { return w.findObject<InvaderShoot1>(); }},
        {"InvaderShoot2", [](World& w) { return w.findObject<InvaderShoot2>(); }},
        {"InvaderShoot3", [](World& w) { return w.findObject<InvaderShoot3>(); }},
        {"InvaderShoot4", [](World& w) { return w.findObject<InvaderShoot4>(); }},
        {"InvaderShoot5", [](World& w) { return w.findObject<InvaderShoot5>(); }},
        {"InvaderShoot6", [](World& w) { return w.findObject<InvaderShoot6>(); }},
        {"InvaderShoot7", [](World& w) { return w.findObject<InvaderShoot7>(); }},
        {"InvaderShoot8", [](World& w) { return w.findObject<InvaderShoot8>(); }},
        {"InvaderShoot9", [](World& w) { return w.findObject<InvaderShoot9>(); }},
        {"InvaderShoot10", [](World& w) { return w.findObject<InvaderShoot10>(); }},
        {"RotateSky", [](World& w) { return w.findObject<RotateSky>(); }},
        {"BossThreeTourette", [](World& w) { return w.findObject<BossThreeTourette>(); }},
        {"MoveBossThreeTourette", [](World& w) { return w.findObject<MoveBossThreeTourette>(); }},
        {"BossThreeShootTourete", [](World& w) { return w.findObject<BossThreeShootTourete>(); }},
        {"tag Shield", [](World& w) { return w.findTagged("Shield"); }},
        {"tag BossThreeTourete", [](World& w) { return w.findTagged("BossThreeTourete"); }},
    };
    ZoneThree zone(3);
    std::map<std::string, bool> seen;
    bool turretPushedOff = false;  // a turret's collider off after touching a shield dome
    bool invaderDived = false;
    float skyTurn = 0.0f;  // degrees the sky has turned by, at the last look
    zone.playOut(12000, [&] {
        for (const auto& [name, live] : kinds)
            if (live(zone.world)) seen[name] = true;
        for (Entity* t : zone.world.findAllTagged("BossThreeTourete"))
            if (!t->get<CircleCollider2D>()->enabled()) turretPushedOff = true;
        for (SpaceInvaderMovement* m : zone.world.findObjects<SpaceInvaderMovement>())
            if (m->thurstParticle->activeSelf()) invaderDived = true;
        if (auto* sky = zone.world.findObject<RotateSky>())
            skyTurn = glm::degrees(glm::angle(sky->entity().transform.rotation()));
    });
    EXPECT_EQ(zone.bot.outcome(), AutoplayBot::Outcome::Victory);
    for (const auto& [name, live] : kinds) EXPECT_TRUE(seen[name]) << name;
    EXPECT_TRUE(invaderDived);
    EXPECT_TRUE(turretPushedOff);
    // Shots glanced off the turrets' armour and enemy fire broke on the domes.
    EXPECT_GT(zone.audio.plays("ShieldHit"), 0);
    // The sky turned about its x axis as the zone went on.
    EXPECT_GT(skyTurn, 30.0f);
}

}  // namespace
}  // namespace iw
