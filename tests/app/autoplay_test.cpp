// Zone One played end to end by the autoplay bot, headless, with a saved-game file of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <tuple>
#include <unistd.h>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/score_manager.h"
#include "game/player/new_player_movement.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

namespace fs = std::filesystem;

// A temporary directory removed with the fixture.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("ironwing-app-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// One headless game: a world with its store file, the scenes, the runner and the bot.
struct Game {
    World world;
    HeadlessRunner runner{world};
    AutoplayBot bot{world};
    int scoreAtVictory = -1;
    std::set<std::string> shotsSeen;   // names of the enemy projectiles that flew

    Game(unsigned long long seed, const fs::path& save, const std::string& scene = "SceneOne")
        : world(WorldOptions{seed, false}) {
        world.setStore(SavedStore::open(save, world.log()));
        registerScenes(world);
        runner.beforeFrame = [this](World&, long long frame) { bot.beforeFrame(frame); };
        runner.load(scene);
    }

    // Frames until the bot has finished (or `limit` frames), noting the score the victory panel showed.
    void playOut(long long limit) {
        while (runner.framesRun() < limit && !bot.finished()) {
            runner.run(1);
            for (Entity* e : world.findAllTagged("EnemyBullet")) shotsSeen.insert(e->name());
            if (bot.outcome() == AutoplayBot::Outcome::Victory && scoreAtVictory < 0)
                if (auto* score = world.findObject<ScoreManager>()) scoreAtVictory = score->scoredScore;
        }
    }
};

TEST(AutoplayBot, WinsZoneOneAndTheVictoryButtonCarriesScoreAndUnlock) {
    TempDir dir;
    const fs::path save = dir.path / "saves.db";
    {
        Game game(7, save);
        ASSERT_EQ(game.world.store().getInt(keys::UnlockedNumber), 0);
        game.playOut(9000);
        ASSERT_EQ(game.bot.outcome(), AutoplayBot::Outcome::Victory) << "frames played: " << game.runner.framesRun();
        ASSERT_TRUE(game.bot.finished());
        EXPECT_GT(game.scoreAtVictory, 0);
        // The next-mission button's load happens in the following frame: zone Two's briefing once
        // that zone is built, zone select until then.
        game.runner.run(3);
        EXPECT_EQ(game.world.activeSceneName(),
                  game.world.hasScene("SceneTwo") ? std::string("SceneTwoIntro") : names::zoneSelectScene);
        EXPECT_EQ(game.world.store().getInt(keys::TrueScore), game.scoreAtVictory);
        EXPECT_EQ(game.world.store().getInt(keys::UnlockedNumber), 2);
        const AutoplayBot::Summary s = game.bot.summary();
        EXPECT_GT(s.enemiesDestroyed, 0);
        EXPECT_LT(s.heartsLost, 3);
        // The enemies fought back with every kind of gun the zone has.
        for (const char* shot : {"enemyLaser", "groundBullet", "roundBullet", "enemyMissile", "bossBullet"})
            EXPECT_TRUE(game.shotsSeen.count(shot)) << shot;
        // Every reference of the scene is wired: a whole mission logs no scene error.
        EXPECT_EQ(game.world.log().count(LogLevel::Error), 0);
        for (const LogLine& line : game.world.log().lines())
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    // What the victory saved is on disk for the next start.
    Log log;
    SavedStore reopened = SavedStore::open(save, log);
    EXPECT_EQ(reopened.getInt(keys::UnlockedNumber), 2);
    EXPECT_GT(reopened.getInt(keys::TrueScore), 0);
}

TEST(AutoplayBot, SameSeedGivesTheSameRunAndAnotherSeedADifferentOne) {
    TempDir dir;
    auto play = [&](unsigned long long seed, const std::string& file) {
        Game game(seed, dir.path / file);
        game.playOut(1800);
        const AutoplayBot::Summary s = game.bot.summary();
        Entity* ship = game.world.findTagged("Player");
        return std::make_tuple(s.frames, s.score, s.heartsLost, s.enemiesDestroyed, s.bombsDropped,
                               ship ? ship->transform.position().x : 99.0f);
    };
    const auto first = play(3, "a.db");
    EXPECT_EQ(first, play(3, "b.db"));
    EXPECT_NE(first, play(4, "c.db"));
}

TEST(AutoplayBot, FliesTheLeftRightSchemeWithTheKeys) {
    TempDir dir;
    const fs::path save = dir.path / "saves.db";
    {
        Log log;
        SavedStore store = SavedStore::open(save, log);
        store.setInt(keys::ControlNumber, 2);
    }
    Game game(5, save);
    game.runner.run(1);
    Entity* ship = game.world.findTagged("Player");
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(ship->get<NewPlayerMovement>()->enabled());
    float leftmost = 0.0f, rightmost = 0.0f;
    for (int i = 0; i < 900 && !game.bot.finished(); ++i) {
        game.runner.run(1);
        if (Entity* s = game.world.findTagged("Player")) {
            leftmost = std::min(leftmost, s->transform.position().x);
            rightmost = std::max(rightmost, s->transform.position().x);
        }
    }
    // It steered both ways to line up with enemies, and still flies.
    EXPECT_LT(leftmost, -0.5f);
    EXPECT_GT(rightmost, 0.5f);
    EXPECT_EQ(game.bot.outcome(), AutoplayBot::Outcome::Running);
}

// From the menu the bot plays the zone a player would: the training on a fresh save (only zone Zero
// is open), zone One once the training has opened it.
TEST(AutoplayBot, FindsItsWayFromTheMenuIntoTheFirstOpenZone) {
    for (auto [unlocked, mission] : {std::pair{0, "SceneZero"}, {1, "SceneOne"}}) {
        SCOPED_TRACE(mission);
        TempDir dir;
        {
            Log log;
            SavedStore store = SavedStore::open(dir.path / "saves.db", log);
            if (unlocked > 0) store.setInt(keys::UnlockedNumber, unlocked);
        }
        Game game(2, dir.path / "saves.db", "Menu");
        for (int i = 0; i < 900 && game.world.activeSceneName() != mission; ++i) game.runner.run(1);
        ASSERT_EQ(game.world.activeSceneName(), mission);
        game.runner.run(unlocked > 0 ? 40 : 1);
        auto* manager = game.world.findObject<SceneOneManager>();
        ASSERT_NE(manager, nullptr);
        if (unlocked == 0) continue;   // training opens on its own panels first (tests/app/scene_zero_test.cpp)
        // It pressed start too: the mission runs.
        EXPECT_FALSE(manager->playStartIMG->activeInHierarchy());
        EXPECT_EQ(game.world.timeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace iw
