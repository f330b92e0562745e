// Zone Six ("SceneSix") played headless: the bot through the citadel to the warden's death and the
// victory button, the zone's own kinds at work along the way, and the way in from zone select.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/trail.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/circular_fire_patern_two.h"
#include "game/enemies/ground_enemy_shooting.h"
#include "game/enemies/ranged_enemy_movement.h"
#include "game/enemies/teleporter_enemy.h"
#include "game/enemies/teleporter_ufo.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/score_manager.h"
#include "game/presentation/image_color_and_height.h"
#include "game/presentation/self_destruct_script.h"
#include "game/presentation/x_axis_trail.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

// One headless run of zone Six on a fresh in-memory save, the bot at the controls.
struct ZoneSix {
    World world;
    HeadlessRunner runner{world};
    AutoplayBot bot{world};
    int scoreAtVictory = -1;

    explicit ZoneSix(unsigned long long seed, const std::string& scene = "SceneSix")
        : world(WorldOptions{seed, false}) {
        world.setStore(SavedStore::inMemory());
        registerScenes(world);
        runner.beforeFrame = [this](World&, long long frame) { bot.beforeFrame(frame); };
        runner.load(scene);
    }

    // Frames until the bot has finished (or `limit`), with `look` called after every frame.
    void playOut(long long limit, const std::function<void()>& look = {}) {
        while (runner.framesRun() < limit && !bot.finished()) {
            runner.run(1);
            if (look) look();
            if (bot.outcome() == AutoplayBot::Outcome::Victory && scoreAtVictory < 0)
                if (auto* score = world.findObject<ScoreManager>()) scoreAtVictory = score->scoredScore;
        }
    }

    Button* button(const std::string& name) {
        for (Button* b : world.findObjects<Button>())
            if (b->entity().name() == name) return b;
        return nullptr;
    }
    // A tap on the button's centre through the UI's own hit test; true when it acted.
    bool tap(const std::string& name) {
        Button* b = button(name);
        return b && b->interactable && buttonAt(world, b->rect.centre()) == b && b->click();
    }
    bool arrivesAt(const std::string& scene) {
        for (int i = 0; i < 60 && world.activeSceneName() != scene; ++i) runner.run(1);
        return world.activeSceneName() == scene;
    }
};

constexpr long long kLimit = 12000;   // frames: a zone lasts a few minutes of game time

template <class T>
std::size_t liveCount(World& w) {
    return w.findObjects<T>().size();
}

TEST(SceneSix, TheBotBreaksThroughAndTheWardensDeathWinsTheZone) {
    ZoneSix run(7);
    run.runner.run(1);
    auto* manager = run.world.findObject<SceneOneManager>();
    ASSERT_NE(manager, nullptr);
    // The manager's reference to the warden's health: it reads on after the boss entity is gone.
    const BossHealthRef warden = manager->boss;
    ASSERT_FALSE(warden->bossIsDead);
    EXPECT_GT(warden->maxHealth, 160.0f);   // more to bring down than zone One's boss

    run.playOut(kLimit);
    ASSERT_EQ(run.bot.outcome(), AutoplayBot::Outcome::Victory) << "frames played: " << run.runner.framesRun();
    EXPECT_TRUE(warden->bossIsDead);
    EXPECT_LE(warden->health, 0.0f);
    EXPECT_EQ(run.world.findTagged("BossOne"), nullptr);
    EXPECT_GT(run.scoreAtVictory, 0);

    // The victory button carries the score, opens the next zone and loads what the zone table names.
    run.runner.run(3);
    EXPECT_EQ(run.world.activeSceneName(), run.world.hasScene("SceneSeven") ? "SceneSeven" : "ZoneSelect");
    EXPECT_EQ(run.world.store().getInt(keys::UnlockedNumber), 7);
    EXPECT_EQ(run.world.store().getInt(keys::TrueScore), run.scoreAtVictory);
    for (const LogLine& line : run.world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(SceneSix, EveryKindOfTheZoneTakesPartInTheRun) {
    ZoneSix run(7);
    // Live instances of each kind, sampled after every frame.
    const std::map<std::string, std::size_t (*)(World&)> kinds{
        {"TeleporterEnemy", &liveCount<TeleporterEnemy>},
        {"TeleporterUFO", &liveCount<TeleporterUFO>},
        {"RangedEnemyMovement", &liveCount<RangedEnemyMovement>},
        {"XAxisTrail", &liveCount<XAxisTrail>},
        {"SelfDestructScript", &liveCount<SelfDestructScript>},
        {"ImageColorAndHeight", &liveCount<ImageColorAndHeight>},
        {"GroundEnemyShooting", &liveCount<GroundEnemyShooting>},
        {"CircularFirePaternTwo", &liveCount<CircularFirePaternTwo>},
    };
    std::map<std::string, std::size_t> seen;

    int blinkerJumps = 0, saucerJumps = 0;
    std::set<unsigned long long> mines;
    int tetherLooks = 0, tetherOffSpine = 0;
    float alertBarTallest = 0.0f;
    std::map<unsigned long long, std::pair<long long, long long>> flashes;   // serial -> first, last frame
    run.playOut(kLimit, [&] {
        World& w = run.world;
        for (const auto& [name, count] : kinds) seen[name] = std::max(seen[name], count(w));
        for (TeleporterEnemy* t : w.findObjects<TeleporterEnemy>()) blinkerJumps = std::max(blinkerJumps, t->timesTeleported);
        for (TeleporterUFO* t : w.findObjects<TeleporterUFO>()) saucerJumps = std::max(saucerJumps, t->timesTeleported);
        for (Entity* e : w.findAllTagged("Enemy"))
            if (e->name() == "phaseMine") mines.insert(e->serial());
        // A tether's points, but for the newest (added after the pin), lie on the spine at x = 0.
        for (XAxisTrail* pin : w.findObjects<XAxisTrail>()) {
            const std::vector<glm::vec3>& points = pin->entity().get<Trail>()->points();
            if (points.size() < 3) continue;
            ++tetherLooks;
            if (!std::all_of(points.begin(), points.end() - 1, [](glm::vec3 p) { return p.x == 0.0f; }))
                ++tetherOffSpine;
        }
        for (ImageColorAndHeight* pulse : w.findObjects<ImageColorAndHeight>())
            alertBarTallest = std::max(alertBarTallest, pulse->entity().get<Image>()->rect.height);
        for (SelfDestructScript* gone : w.findObjects<SelfDestructScript>()) {
            if (gone->entity().name() != "warpFlash") continue;
            auto it = flashes.try_emplace(gone->entity().serial(), w.frameCount(), w.frameCount()).first;
            it->second.second = w.frameCount();
        }
    });
    ASSERT_EQ(run.bot.outcome(), AutoplayBot::Outcome::Victory);

    for (const auto& [name, count] : kinds) EXPECT_GT(seen[name], 0u) << name << " never ran";
    EXPECT_GE(blinkerJumps, 2);   // up and down between its two areas
    EXPECT_GE(saucerJumps, 2);
    EXPECT_FALSE(mines.empty());
    EXPECT_GT(tetherLooks, 0);
    EXPECT_EQ(tetherOffSpine, 0);
    EXPECT_GT(alertBarTallest, 150.0f);   // the warning's bar grew towards its pulse height
    // Every warp flash went by itself, a third of a second after it showed.
    ASSERT_FALSE(flashes.empty());
    for (const auto& [serial, frames] : flashes) EXPECT_LE(frames.second - frames.first, 11) << "flash " << serial;
}

TEST(SceneSix, ZoneSelectOpensTheBriefingThatLaunchesTheMission) {
    ZoneSix run(3, "ZoneSelect");
    run.runner.beforeFrame = nullptr;   // a player's own taps, not the bot's
    run.world.store().setInt(keys::UnlockedNumber, 6);
    run.world.loadScene("ZoneSelect");
    run.runner.run(2);
    ASSERT_TRUE(run.tap("zoneSixBTN"));
    ASSERT_TRUE(run.tap("zonePlayBTN"));
    ASSERT_TRUE(run.arrivesAt("SceneSixIntro"));

    Text* briefing = nullptr;
    for (Text* t : run.world.findObjects<Text>())
        if (t->entity().name() == "briefing") briefing = t;
    ASSERT_NE(briefing, nullptr);
    run.runner.run(400);
    EXPECT_NE(briefing->text.find("Bring the warden down."), std::string::npos);

    ASSERT_TRUE(run.tap(names::briefingContinueButton));
    ASSERT_TRUE(run.arrivesAt("SceneSix"));
    run.runner.run(1);
    auto* manager = run.world.findObject<SceneOneManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->playStartIMG->activeInHierarchy());
    EXPECT_EQ(run.world.timeScale(), 0.0f);
    ASSERT_TRUE(run.tap(names::startButton));
    run.runner.run(2);
    EXPECT_EQ(run.world.timeScale(), 1.0f);
}

}  // namespace
}  // namespace iw
