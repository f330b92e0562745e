// Zone Two played headless by the autoplay bot: the coast's enemies and the second boss take part,
// the boss dies through its health record, and the victory leads on by the zone table.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "content/zones.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/particle_emitter.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_two_mockup_diving.h"
#include "game/enemies/battleship_movement.h"
#include "game/enemies/battleship_shoot.h"
#include "game/enemies/enemy_movement_two.h"
#include "game/enemies/ground_enemy_two_shooting.h"
#include "game/enemies/space_fighter_two_movement.h"
#include "game/enemies/tank_two_shoot.h"
#include "game/player/missile_shadow.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

template <class T>
bool live(World& world) {
    return !world.findObjects<T>().empty();
}

// The component kinds the zone is built on, each looked for on every frame of the run.
const std::vector<std::pair<std::string, std::function<bool(World&)>>> kKinds = {
    {"BattleshipMovement", live<BattleshipMovement>},
    {"BattleshipShoot", live<BattleshipShoot>},
    {"TankTwoShoot", live<TankTwoShoot>},
    {"GroundEnemyTwoShooting", live<GroundEnemyTwoShooting>},
    {"SpaceFighterTwoMovement", live<SpaceFighterTwoMovement>},
    {"EnemyMovementTwo", live<EnemyMovementTwo>},
    {"MissileShadow", live<MissileShadow>},
    {"BossTwoMockupDiving", live<BossTwoMockupDiving>},
};

// Where a missile's shadow lies from it on the ground, however the missile turns.
const glm::vec3 kShadowOffset{0.15f, -0.2f, 0.0f};

// One run of zone Two on seed 7, shared by the tests below (a whole zone is minutes of game time).
struct ZoneTwoRun {
    World world{WorldOptions{7, false}};
    HeadlessRunner runner{world};
    AutoplayBot bot{world};
    std::map<std::string, long long> firstSeen;   // kind -> first frame it was live
    Shared<const BossHealthRecord> boss;          // the second boss's record, kept past its removal
    std::set<unsigned long long> splashes;        // water splashes thrown up by the diving mock-up
    std::string sceneAfterVictory;
    int shadowLooks = 0;                          // missile shadows looked at after a frame
    float shadowMiss = 0.0f;                      // farthest a shadow stood from missile + offset

    ZoneTwoRun() {
        registerScenes(world);
        runner.beforeFrame = [this](World&, long long frame) { bot.beforeFrame(frame); };
        runner.load("SceneTwo");
        while (runner.framesRun() < 12000 && !bot.finished()) {
            runner.run(1);
            for (const auto& [name, isLive] : kKinds)
                if (!firstSeen.count(name) && isLive(world)) firstSeen[name] = runner.framesRun();
            if (!boss)
                if (auto* health = world.findObject<BossOneHealth>()) boss = health->record();
            for (MissileShadow* shadow : world.findObjects<MissileShadow>()) {
                const Entity* missile = shadow->target.get();
                if (!missile) continue;
                const glm::vec3 want = missile->transform.position() + kShadowOffset;
                shadowMiss = std::max(shadowMiss, glm::length(shadow->entity().transform.position() - want));
                ++shadowLooks;
            }
            if (live<BossTwoMockupDiving>(world))
                for (ParticleEmitter* p : world.findObjects<ParticleEmitter>())
                    if (p->entity().name() == "waterSplash") splashes.insert(p->entity().serial());
        }
        // The victory button's load lands in the next frame.
        runner.run(3);
        sceneAfterVictory = world.activeSceneName();
    }
};

class SceneTwo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run = std::make_unique<ZoneTwoRun>(); }
    static void TearDownTestSuite() { run.reset(); }
    static std::unique_ptr<ZoneTwoRun> run;
};

std::unique_ptr<ZoneTwoRun> SceneTwo::run;

TEST_F(SceneTwo, TheBotWinsAndTheBossDiesThroughItsHealthRecord) {
    ASSERT_EQ(run->bot.outcome(), AutoplayBot::Outcome::Victory) << "frames: " << run->runner.framesRun();
    ASSERT_TRUE(run->boss);
    EXPECT_TRUE(run->boss->bossIsDead);
    EXPECT_LE(run->boss->health, 0.0f);
    // The zone fights back, and its whole run is wired: no scene error in the log.
    const AutoplayBot::Summary s = run->bot.summary();
    EXPECT_GT(s.enemiesDestroyed, 20);
    EXPECT_EQ(run->world.log().count(LogLevel::Error), 0);
    for (const LogLine& line : run->world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(SceneTwo, TheVictoryOpensZoneThreeAndLeadsOnByTheZoneTable) {
    ASSERT_EQ(run->bot.outcome(), AutoplayBot::Outcome::Victory);
    EXPECT_EQ(run->world.store().getInt(keys::UnlockedNumber), 3);
    // Zones still to come are passed over: the victory leads to the next built zone's briefing.
    const content::Zone* two = content::findZone(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(run->sceneAfterVictory, content::linksAfter(*two).next);
}

TEST_F(SceneTwo, EveryKindOfTheZoneTakesPart) {
    for (const auto& [name, isLive] : kKinds) EXPECT_TRUE(run->firstSeen.count(name)) << name << " never ran";
    // The ship's homing missiles fly with their shadows a fixed step down and to the right.
    EXPECT_GT(run->shadowLooks, 30);
    EXPECT_LT(run->shadowMiss, 1e-4f);
    // The mock-up dives with its splashes on the approach: four a frame for most of two seconds.
    EXPECT_GT(run->splashes.size(), 100u);
}

}  // namespace
}  // namespace iw
