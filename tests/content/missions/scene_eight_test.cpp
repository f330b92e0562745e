// Zone Eight, the boss rush ("SceneEight"), through the real scene: the chain brings each boss on
// two seconds of game time after the one before it falls and never sooner, a pause holds the chain,
// the rush's music follows the start, the pause and the player's death, and the bot wins it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/audio/silent_audio.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "game/bosses/activate_satelites.h"
#include "game/bosses/boss_five_movement_one.h"
#include "game/bosses/boss_five_movement_three.h"
#include "game/bosses/boss_five_shooting.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_one_movement.h"
#include "game/bosses/boss_one_shooting.h"
#include "game/bosses/boss_three_shoot_tourete.h"
#include "game/bosses/boss_three_tourette.h"
#include "game/bosses/bose_five_movement_two.h"
#include "game/bosses/destroy_satelite.h"
#include "game/bosses/floating_health_bar.h"
#include "game/bosses/move_boss_three_tourette.h"
#include "game/frontend/scripted_ad_service.h"
#include "game/mission/boss_rush_five.h"
#include "game/mission/boss_rush_four.h"
#include "game/mission/boss_rush_health.h"
#include "game/mission/boss_rush_six.h"
#include "game/mission/boss_rush_three.h"
#include "game/mission/boss_rush_two.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/scene_one_manager.h"
#include "game/player/health_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/saved_keys.h"
#include "tests/support/screen_fixture.h"

namespace iw {
namespace {

bool shown(const Handle<Entity>& h) { return h.get() && h->activeInHierarchy(); }

// The bosses in the order the scene brings them on: the trigger the first, each link the next.
std::vector<Handle<Entity>> rushChain(World& world) {
    std::vector<Handle<Entity>> bosses{world.findObject<BossTrigger>()->boss};
    for (BossRushLink* link : std::vector<BossRushLink*>{world.findObject<BossRushTwo>(),
                                                         world.findObject<BossRushThree>(),
                                                         world.findObject<BossRushFour>()}) {
        if (link->bossOne.component()->entity().serial() != bosses.back()->serial())
            throw std::runtime_error("a link watches another boss than the one before its own");
        bosses.push_back(link->bossTwo);
    }
    return bosses;
}

// One rush on a fresh in-memory save with silent audio. Frames are 1/32 s, so two seconds are
// exactly 64 frames and the game clock stays on frame boundaries.
struct Rush {
    static constexpr float kFrame = 1.0f / 32.0f;
    static constexpr int kTwoSeconds = 64;

    World world{WorldOptions{3, false}};
    SilentAudio& audio = SilentAudio::install(world);
    SceneOneManager* manager = nullptr;
    HealthManager* player = nullptr;
    std::vector<Handle<Entity>> bosses;                   // in the order they come on
    std::vector<Shared<const BossHealthRecord>> records;   // readable after each boss is gone
    std::vector<std::pair<BossRushLink*, std::size_t>> links;   // each link and the boss it watches

    ScriptedAdService* ads = nullptr;   // the run's ads, when asked for

    explicit Rush(bool withAds = false) {
        world.setStore(SavedStore::inMemory());
        if (withAds) ads = &static_cast<ScriptedAdService&>(AdService::install(world, std::make_unique<ScriptedAdService>()));
        registerScenes(world);
        world.loadScene("SceneEight");
        frames(1);
        manager = world.findObject<SceneOneManager>();
        player = world.findObject<HealthManager>();
        if (!manager || !player) throw std::runtime_error("SceneEight has no mission manager or ship");
        bosses = rushChain(world);
        for (const Handle<Entity>& boss : bosses) records.push_back(boss->get<BossOneHealth>()->record());
        // Every link of the scene, with the boss it watches.
        for (BossRushLink* link : std::vector<BossRushLink*>{
                 world.findObject<BossRushTwo>(), world.findObject<BossRushThree>(), world.findObject<BossRushFour>(),
                 world.findObject<BossRushFive>(), world.findObject<BossRushHealth>(), world.findObject<BossRushSix>()})
            for (std::size_t i = 0; i < bosses.size(); ++i)
                if (link->bossOne.component()->entity().serial() == bosses[i]->serial()) links.emplace_back(link, i);
        if (links.size() != 6) throw std::runtime_error("a link of SceneEight watches no boss of the chain");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    bool tap(const std::string& name) {
        for (Button* b : world.findObjects<Button>())
            if (b->entity().name() == name) return buttonAt(world, b->rect.centre()) == b && b->click();
        return false;
    }
    // Starts the rush and keeps the ship from losing hearts, so the chain alone decides the test.
    void startUntouchable() {
        ASSERT_TRUE(tap(names::startButton));
        player->minHealth = player->currentHealth;
    }
    // Frames until boss `i` is on; false after `limit` frames.
    bool waitForBoss(std::size_t i, int limit = 32 * 60) {
        for (int n = 0; n < limit && !bosses[i]->activeSelf(); ++n) frames(1);
        return bosses[i]->activeSelf();
    }
    // A blow that empties boss `i`; returns the frame in which its death runs.
    long long kill(std::size_t i) {
        auto* health = bosses[i]->get<BossOneHealth>();
        health->TakeDamage(int(health->health) + 1);
        frames(1);
        EXPECT_TRUE(records[i]->bossIsDead);
        return world.frameCount();
    }
    bool playing(const std::string& sound) {
        for (const Sounds& s : world.findObject<AudioManager>()->sounds)
            if (s.name == sound) return s.source->isPlaying();
        return false;
    }
};

using RushFrontEnd = test::ScreenTest;

TEST_F(RushFrontEnd, ZoneSelectOpensItsBriefingWhichLeadsIntoTheFrozenRush) {
    world.store().setInt(keys::BrojOsam, 2);   // zone Eight opened
    world.loadScene(names::zoneSelectScene);
    frames(1);
    // The rush's notice comes first, over the zones, until it is dismissed.
    Button& zoneEight = named("zoneEightBTN");
    EXPECT_NE(buttonAt(world, zoneEight.rect.centre()), &zoneEight);
    ASSERT_TRUE(tap(names::closeBossRushButton));
    frames(1);
    ASSERT_TRUE(tap("zoneEightBTN"));
    ASSERT_TRUE(tap(names::zonePlayButton));
    ASSERT_TRUE(arrivesAt("SceneEightIntro"));
    frames(400);
    EXPECT_NE(text("briefing").find("Bring down all four."), std::string::npos);
    ASSERT_TRUE(tap(names::briefingContinueButton));
    ASSERT_TRUE(arrivesAt("SceneEight"));
    frames(1);
    auto* manager = world.findObject<SceneOneManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(shown(manager->playStartIMG));
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_EQ(world.log().count(LogLevel::Error), 0);
}

TEST(SceneEight, EachBossComesOnTwoSecondsAfterTheOneBeforeFallsAndNoneSooner) {
    Rush r;
    r.startUntouchable();
    // The run-up and the approach bring on the first boss; the others wait, switched off.
    ASSERT_TRUE(r.waitForBoss(0));
    for (std::size_t later = 1; later < r.bosses.size(); ++later) EXPECT_FALSE(r.bosses[later]->activeSelf());
    r.frames(90);
    for (std::size_t later = 1; later < r.bosses.size(); ++later) EXPECT_FALSE(r.bosses[later]->activeSelf());

    for (std::size_t i = 0; i + 1 < r.bosses.size(); ++i) {
        SCOPED_TRACE("boss " + std::to_string(i + 1) + " falls");
        const long long death = r.kill(i);
        EXPECT_FALSE(r.bosses[i].get()) << "the fallen boss is removed";
        while (!r.bosses[i + 1]->activeSelf() && r.world.frameCount() < death + 200) {
            for (std::size_t later = i + 2; later < r.bosses.size(); ++later)
                EXPECT_FALSE(r.bosses[later]->activeSelf());
            r.frames(1);
        }
        EXPECT_EQ(r.world.frameCount() - death, Rush::kTwoSeconds);
        // What the other links watching this boss bring on comes with it; the rest still waits.
        for (const auto& [link, watched] : r.links) {
            const bool due = watched <= i;
            if (!link->bossTwo.get()) {   // a boss that has fallen since
                EXPECT_TRUE(due);
                continue;
            }
            EXPECT_EQ(link->bossTwo->activeSelf(), due) << link->bossTwo->name();
        }
        // It enters at full health, with its own score draw.
        auto* health = r.bosses[i + 1]->get<BossOneHealth>();
        EXPECT_EQ(health->health, health->maxHealth);
        EXPECT_GE(health->randomScore, 50);
        EXPECT_LE(health->randomScore, 70);
        EXPECT_FALSE(shown(r.manager->bossDefeatIMG));
    }
    // After the last boss, the victory: the mission manager watches the last one.
    const long long lastDeath = r.kill(r.bosses.size() - 1);
    while (!shown(r.manager->bossDefeatIMG) && r.world.frameCount() < lastDeath + 200) r.frames(1);
    EXPECT_EQ(r.world.frameCount() - lastDeath, Rush::kTwoSeconds);
    for (const auto& [link, watched] : r.links)
        EXPECT_TRUE(!link->bossTwo.get() || link->bossTwo->activeSelf()) << link->bossTwo->name();
    EXPECT_EQ(r.world.log().count(LogLevel::Error), 0);
}

TEST(SceneEight, APauseHoldsTheChainAndItGoesOnAfterTheResume) {
    Rush r;
    r.startUntouchable();
    ASSERT_TRUE(r.waitForBoss(0));
    const long long death = r.kill(0);
    r.frames(32);   // one of the two seconds
    ASSERT_TRUE(r.tap("pauseBTN"));
    ASSERT_TRUE(shown(r.manager->pauseIMG));
    r.frames(300);
    EXPECT_FALSE(r.bosses[1]->activeSelf());
    ASSERT_TRUE(r.tap("resumeBTN"));
    const long long resumed = r.world.frameCount();
    ASSERT_TRUE(r.waitForBoss(1, 200));
    // The second that was left, counted from the resume.
    EXPECT_EQ(r.world.frameCount() - resumed, Rush::kTwoSeconds / 2);
    EXPECT_GT(r.world.frameCount() - death, 300);
}

TEST(SceneEight, TheRushMusicFollowsTheStartThePauseAndTheLastBoss) {
    Rush r;
    EXPECT_FALSE(r.playing("ThemeTwo"));
    r.startUntouchable();
    r.frames(1);
    EXPECT_TRUE(r.playing("ThemeTwo"));
    // The mission frame's own tune is registered but silent here: the two never sound together.
    for (const AudioEvent& e : r.audio.events())
        if (e.kind == AudioEvent::Kind::Play && e.clip == "Theme") {
            EXPECT_EQ(e.volume, 0.0f);
        }
    ASSERT_TRUE(r.tap("pauseBTN"));
    EXPECT_FALSE(r.playing("ThemeTwo"));
    ASSERT_TRUE(r.tap("resumeBTN"));
    EXPECT_TRUE(r.playing("ThemeTwo"));
    // The window's Esc pauses and resumes through the mission manager itself: the same.
    r.manager->IsPaused();
    EXPECT_FALSE(r.playing("ThemeTwo"));
    r.manager->IsUnPaused();
    EXPECT_TRUE(r.playing("ThemeTwo"));

    ASSERT_TRUE(r.waitForBoss(0));
    EXPECT_TRUE(r.playing("ThemeTwo")) << "the approach leaves the rush's music on";
    for (std::size_t i = 0; i + 1 < r.bosses.size(); ++i) {
        r.kill(i);
        ASSERT_TRUE(r.waitForBoss(i + 1, 200));
        EXPECT_TRUE(r.playing("ThemeTwo")) << "after boss " << i + 1;
    }
    r.kill(r.bosses.size() - 1);
    EXPECT_FALSE(r.playing("ThemeTwo"));
    // A pause and resume after the rush is over do not bring it back.
    ASSERT_TRUE(r.tap("pauseBTN"));
    ASSERT_TRUE(r.tap("resumeBTN"));
    EXPECT_FALSE(r.playing("ThemeTwo"));
}

TEST(SceneEight, APlayerWhoDiesStopsTheRushMusicUntilTheContinue) {
    Rush r(true);
    ASSERT_TRUE(r.tap(names::startButton));
    ASSERT_TRUE(r.waitForBoss(0));
    ASSERT_TRUE(r.playing("ThemeTwo"));
    // Hearts lost one after another, past each grace period, until the ship is gone.
    while (r.player->currentHealth > 0 && r.world.frameCount() < 10000) {
        if (!r.player->respawning) r.player->DecreaseHealth(1);
        r.frames(1);
    }
    while (!r.player->playerDead && r.world.frameCount() < 10000) r.frames(1);
    ASSERT_TRUE(r.player->playerDead);
    r.frames(1);
    EXPECT_FALSE(r.playing("ThemeTwo"));
    EXPECT_TRUE(shown(r.manager->playerDefeatIMG));
    // Played again while the player is dead, it is cut off at the next frame.
    r.world.findObject<BossRushSix>()->StartBossRush();
    r.frames(1);
    EXPECT_FALSE(r.playing("ThemeTwo"));
    r.frames(30);
    EXPECT_FALSE(r.playing("ThemeTwo"));

    // The continue bought with an ad brings the ship back and the rush's music with it.
    ASSERT_TRUE(r.tap(names::continueAdButton));
    r.frames(1);
    ASSERT_TRUE(shown(r.manager->adsWatchedTwo));
    ASSERT_TRUE(r.tap("continueBTN"));
    r.frames(1);
    EXPECT_FALSE(r.player->playerDead);
    EXPECT_TRUE(r.playing("ThemeTwo"));
    EXPECT_EQ(r.ads->requestCount("show Rewarded_Android"), 1);
}

// Whether a component of each kind the four bosses are built from is live in the scene.
const std::vector<std::pair<std::string, std::function<bool(World&)>>> kBossKinds = {
    {"BossOneMovement", [](World& w) { return w.findObject<BossOneMovement>() != nullptr; }},
    {"BossOneShooting", [](World& w) { return w.findObject<BossOneShooting>() != nullptr; }},
    {"ActivateSatelites", [](World& w) { return w.findObject<ActivateSatelites>() != nullptr; }},
    {"DestroySatelite", [](World& w) { return w.findObject<DestroySatelite>() != nullptr; }},
    {"BossThreeTourette", [](World& w) { return w.findObject<BossThreeTourette>() != nullptr; }},
    {"MoveBossThreeTourette", [](World& w) { return w.findObject<MoveBossThreeTourette>() != nullptr; }},
    {"BossThreeShootTourete", [](World& w) { return w.findObject<BossThreeShootTourete>() != nullptr; }},
    {"BossFiveShooting", [](World& w) { return w.findObject<BossFiveShooting>() != nullptr; }},
    {"BossFiveMovementOne", [](World& w) { return w.findObject<BossFiveMovementOne>() != nullptr; }},
    {"BoseFiveMovementTwo", [](World& w) { return w.findObject<BoseFiveMovementTwo>() != nullptr; }},
    {"BossFiveMovementThree", [](World& w) { return w.findObject<BossFiveMovementThree>() != nullptr; }},
    {"FloatingHealthBar", [](World& w) { return w.findObject<FloatingHealthBar>() != nullptr; }},
};

TEST(SceneEight, TheBotWinsTheRushBringingDownEveryBossInTurn) {
    World world{WorldOptions{7, false}};
    world.setStore(SavedStore::inMemory());
    registerScenes(world);
    HeadlessRunner runner(world);
    AutoplayBot bot(world);
    runner.beforeFrame = [&bot](World&, long long frame) { bot.beforeFrame(frame); };
    runner.load("SceneEight");
    runner.run(1);
    std::vector<Shared<const BossHealthRecord>> records;
    for (const Handle<Entity>& boss : rushChain(world)) records.push_back(boss->get<BossOneHealth>()->record());

    std::set<std::string> seen;
    std::vector<long long> deaths(records.size(), -1);
    while (runner.framesRun() < 9000 && !bot.finished()) {
        runner.run(1);
        for (const auto& [name, live] : kBossKinds)
            if (live(world)) seen.insert(name);
        for (std::size_t i = 0; i < records.size(); ++i)
            if (deaths[i] < 0 && records[i]->bossIsDead) deaths[i] = runner.framesRun();
    }
    ASSERT_EQ(bot.outcome(), AutoplayBot::Outcome::Victory) << "frames played: " << runner.framesRun();
    for (std::size_t i = 0; i < deaths.size(); ++i) {
        EXPECT_GT(deaths[i], 0) << "boss " << i + 1 << " never fell";
        if (i > 0) {
            EXPECT_GT(deaths[i], deaths[i - 1] + 60) << "boss " << i + 1 << " fell before it came on";
        }
    }
    for (const auto& [name, live] : kBossKinds) EXPECT_TRUE(seen.count(name)) << name << " never flew";
    // The victory button carries the run's score on to the closing score scene (zone select until
    // that is built) and opens no zone: the rush is the last of them.
    runner.run(3);
    EXPECT_EQ(world.activeSceneName(), world.hasScene("SceneSeven") ? "SceneSeven" : names::zoneSelectScene);
    EXPECT_GT(world.store().getInt(keys::TrueScore), 0);
    EXPECT_EQ(world.store().getInt(keys::UnlockedNumber), 0);
    for (const LogLine& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace iw
