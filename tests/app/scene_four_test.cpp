// Zone Four ("SceneFour") played headless by the autoplay bot: won on a fixed seed through the boss's
// own health record, every desert component placed in play, the sandstorm switching over where the
// ship meets it, and the briefing that leads in through the earlier typewriter and scene change.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/light.h"
#include "engine/store/saved_store.h"
#include "engine/ui/text.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_one_movement.h"
#include "game/enemies/bezzier_follow.h"
#include "game/enemies/route.h"
#include "game/enemies/snake_move_controller.h"
#include "game/enemies/snake_tail_movement.h"
#include "game/enemies/sname_move_controller_two.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/load_scene.h"
#include "game/mission/now_scene_manager.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/typewriter_ui.h"
#include "game/mission/typewriter_ui_v2.h"
#include "game/player/health_manager.h"
#include "game/presentation/sandstorm_trigger.h"
#include "game/presentation/scroll_background.h"
#include "game/presentation/stop_shadow.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

// One headless game on a fresh in-memory save, the bot at the controls.
struct Desert {
    World world;
    HeadlessRunner runner{world};
    AutoplayBot bot{world};
    bool botPlays = true;

    explicit Desert(unsigned long long seed, const std::string& scene = "SceneFour")
        : world(WorldOptions{seed, false}) {
        world.setStore(SavedStore::inMemory());
        registerScenes(world);
        runner.beforeFrame = [this](World&, long long frame) {
            if (botPlays) bot.beforeFrame(frame);
        };
        runner.load(scene);
    }
    // Frames until the bot has finished (or `limit`), calling `each` after every frame.
    void playOut(long long limit, const std::function<void()>& each = {}) {
        while (runner.framesRun() < limit && !bot.finished()) {
            runner.run(1);
            if (each) each();
        }
    }
};

bool shown(const Entity* e) {
    return e && e->activeInHierarchy();
}

TEST(SceneFour, BotWinsTheDesertAndTheBossDiesThroughItsHealthRecord) {
    Desert game(7);
    // The boss waits inactive for the approach: reach it through the trigger that brings it on.
    auto* trigger = game.world.findObject<BossTrigger>();
    ASSERT_NE(trigger, nullptr);
    auto* boss = trigger->boss->get<BossOneHealth>();
    ASSERT_NE(boss, nullptr);
    const Shared<const BossHealthRecord> record = boss->record();
    long long bossDiedAt = -1;
    game.playOut(12000, [&] {
        if (bossDiedAt < 0 && record->bossIsDead) bossDiedAt = game.runner.framesRun();
    });
    ASSERT_EQ(game.bot.outcome(), AutoplayBot::Outcome::Victory) << "frames: " << game.runner.framesRun();
    ASSERT_GE(bossDiedAt, 0);
    EXPECT_LE(record->health, 0.0f);
    // The victory panel follows the boss's death, two seconds later.
    EXPECT_GE(game.runner.framesRun() - bossDiedAt, 60);
    // The desert's boss is the tuned one, not zone One's.
    EXPECT_EQ(record->maxHealth, 210.0f);
    // The victory button opens the next zone.
    EXPECT_GE(game.world.store().getInt(keys::UnlockedNumber), 5);
    // Every reference of the scene is wired: a whole mission logs no scene error.
    for (const LogLine& line : game.world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(SceneFour, EveryDesertComponentRunsDuringTheFlight) {
    Desert game(3);
    std::map<std::string, std::function<bool()>> kinds{
        {"SandstormTrigger", [&] { return game.world.findObject<SandstormTrigger>() != nullptr; }},
        {"StopShadow", [&] { return game.world.findObject<StopShadow>() != nullptr; }},
        {"SnakeMoveController", [&] { return game.world.findObject<SnakeMoveController>() != nullptr; }},
        {"SnameMoveControllerTwo",
         [&] { return game.world.findObject<SnameMoveControllerTwo>() != nullptr; }},
        {"SnakeTailMovement", [&] { return game.world.findObject<SnakeTailMovement>() != nullptr; }},
        {"Kuka", [&] { return game.world.findTagged("Kuka") != nullptr; }},
        {"BezzierFollow", [&] { return game.world.findObject<BezzierFollow>() != nullptr; }},
        {"Route", [&] { return game.world.findObject<Route>() != nullptr; }},
        {"ScrollBackgroundTwo", [&] { return game.world.findObject<ScrollBackgroundTwo>() != nullptr; }},
        {"ScrollBackgroundFour", [&] { return game.world.findObject<ScrollBackgroundFour>() != nullptr; }},
    };
    std::map<std::string, bool> seen;
    int mostHeads = 0, tailFramesWithoutHead = 0;
    bool headlessLastFrame = false;
    game.playOut(12000, [&] {
        if (game.world.activeSceneName() != "SceneFour") return;
        for (const auto& [name, live] : kinds)
            if (!seen[name] && live()) seen[name] = true;
        // One snake at a time, since every segment follows the first head it finds; and a tail
        // outlives its head by one frame at most, the frame in which it bursts.
        const int heads = int(game.world.findAllTagged("Kuka").size());
        mostHeads = std::max(mostHeads, heads);
        const bool tails = game.world.findObject<SnakeTailMovement>() != nullptr;
        if (tails && heads == 0 && headlessLastFrame) ++tailFramesWithoutHead;
        headlessLastFrame = heads == 0;
    });
    for (const auto& [name, live] : kinds) EXPECT_TRUE(seen[name]) << name << " never ran";
    EXPECT_EQ(mostHeads, 1);
    EXPECT_EQ(tailFramesWithoutHead, 0);
}

TEST(SceneFour, TheStormRisesWhereTheShipMeetsItsLineAndTheShipFliesWithoutAShadow) {
    Desert game(5);
    game.runner.run(1);
    Entity* ship = game.world.findTagged("Player");
    ASSERT_NE(ship, nullptr);
    Entity* shadow = ship->findChild("shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->activeSelf());  // switched off in this scene only
    auto* storming = game.world.findObject<SandstormTrigger>();
    ASSERT_NE(storming, nullptr);
    // Handles: the bot's victory loads the next scene, and these go with this one.
    const Handle<Entity> storm = storming->sandStormParticle, calm = storming->sandStormParticleTwo;
    const Handle<Entity> line(storming->entity()), player(*ship);
    ASSERT_TRUE(storm.get() && calm.get());
    EXPECT_FALSE(shown(storm.get()));
    EXPECT_TRUE(shown(calm.get()));
    auto* light = game.world.findObject<Light>();
    ASSERT_NE(light, nullptr);
    const Handle<Light> sun(*light);

    // Until the storm line reaches the ship the air stays calm; the frame it does, the storm is up.
    // It stays up, the sun dimmed, into the boss fight.
    bool switched = false, bossSeen = false;
    game.playOut(12000, [&] {
        if (!sun.get() || bossSeen) return;
        if (!switched) {
            if (shown(storm.get())) {
                switched = true;
                EXPECT_FALSE(shown(calm.get()));
                EXPECT_LT(line->transform.position().y, player->transform.position().y + 1.5f);
            } else {
                EXPECT_TRUE(shown(calm.get()));
                EXPECT_FLOAT_EQ(sun->intensity, 1.0f);
            }
        } else if (game.world.findTagged("BossOne")) {
            bossSeen = true;
            EXPECT_TRUE(shown(storm.get()));
            EXPECT_FLOAT_EQ(sun->intensity, 0.6f);
        }
    });
    EXPECT_TRUE(switched) << "the ship never reached the storm";
    EXPECT_TRUE(bossSeen) << "the boss never came";
}

TEST(SceneFour, BriefingTypesWithTheEarlierTypewriterAndLaunchesAtOnce) {
    Desert game(1, "SceneFourIntro");
    game.botPlays = false;
    game.runner.run(1);
    auto* typist = game.world.findObject<typewriterUI>();
    ASSERT_NE(typist, nullptr);
    EXPECT_EQ(game.world.findObject<typewriterUI_v2>(), nullptr);
    // The covered change there is only BACK's, to zone select; the launch is the immediate one.
    for (LoadScene* change : game.world.findObjects<LoadScene>()) EXPECT_EQ(change->sceneName, names::zoneSelectScene);
    ASSERT_NE(game.world.findObject<NowSceneManager>(), nullptr);
    Text* text = typist->entity().get<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(typist->writer.find("storm"), std::string::npos);
    EXPECT_LT(text->text.size(), typist->writer.size());
    // Typing under way: a few seconds reveal more of it, cursor and all.
    game.runner.run(60);
    EXPECT_GT(text->text.size(), 10u);
    EXPECT_EQ(text->text.back(), '_');
    // The bot presses launch; the mission follows in the next frame, no cover in between.
    game.botPlays = true;
    game.playOut(game.runner.framesRun() + 16);
    EXPECT_EQ(game.world.activeSceneName(), "SceneFour");
    EXPECT_NE(game.world.findObject<SceneOneManager>(), nullptr);
}

}  // namespace
}  // namespace iw
