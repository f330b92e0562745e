// The end of the campaign, played through the real scenes and their buttons: the closing score
// scene's submit, zone Six's victory opening zone Eight (tried on zone One with the same flag), the
// boss-rush notice on zone select, and a whole headless campaign from the menu.

#include "app/campaign.h"
#include "app/replay_check.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/scenes.h"
#include "content/zones.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/app_settings.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/frontend/leader_board.h"
#include "game/frontend/zone_select.h"
#include "game/mission/boss_rush_notification.h"
#include "game/mission/end_mission_score.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/unlock_scene_eight.h"
#include "game/player/health_manager.h"
#include "game/replay/run_replays.h"
#include "game/services/saved_keys.h"
#include "tests/support/fake_leaderboard_client.h"
#include "tests/support/screen_fixture.h"

namespace iw {
namespace {

using Screens = test::ScreenTest;

// ---- the closing score scene

TEST_F(Screens, ClosingSceneShowsTheCarriedTotalAndItsSubmitUploadsItUnderTheTypedName) {
    auto& board = test::FakeLeaderboardClient::install(world);
    world.store().setInt(keys::TrueScore, 4321);
    world.store().setInt(keys::BestScore, 900);
    world.loadScene(names::closingScene);
    frames(1);
    EXPECT_EQ(text("scoreText"), "4321");
    EXPECT_EQ(text("submitScoreText"), "4321");
    EXPECT_EQ(world.store().getInt(keys::BestScore), 4321);
    auto* panels = world.findObject<EndMissionScore>();
    ASSERT_NE(panels, nullptr);
    EXPECT_FALSE(panels->highscoreIMG->activeSelf());
    frames(20);
    EXPECT_TRUE(panels->highscoreIMG->activeSelf());  // the total is the new best
    EXPECT_FALSE(panels->noScoreIMG->activeSelf());

    ASSERT_EQ(board.reads.size(), 1u);  // the top rows asked for at once
    board.answerRead({});
    world.findObject<InputField>()->type("ace");
    ASSERT_TRUE(tap(names::submitScoreButton));
    ASSERT_EQ(board.uploads.size(), 1u);
    EXPECT_EQ(board.uploads[0].username, "ACE");
    EXPECT_EQ(board.uploads[0].score, 4321);
    EXPECT_FALSE(panels->submitScoreBTN->activeSelf());
    EXPECT_FALSE(panels->submitIMG->activeSelf());
    EXPECT_FALSE(panels->noScoreIMG->activeSelf());

    // The upload's answer refreshes the table, so the entry shows up.
    board.answerUpload(200);
    frames(1);
    ASSERT_EQ(board.reads.size(), 2u);
    LeaderboardEntry ace;
    ace.Username = "ACE";
    ace.Score = 4321;
    board.answerRead({ace});
    frames(1);
    EXPECT_EQ(text("name0"), "ACE");
    EXPECT_EQ(text("score0"), "4321");
    EXPECT_EQ(text("name1"), "---");
    EXPECT_EQ(text("leaderboardStatus"), "");

    ASSERT_TRUE(tap(names::closingMenuButton));
    EXPECT_TRUE(arrivesAt("Menu"));
    EXPECT_EQ(world.log().count(LogLevel::Error), 0);
}

TEST_F(Screens, ClosingSceneOfflineSaysSoAndOffersTheFormAgain) {
    world.store().setInt(keys::TrueScore, 50);
    world.store().setInt(keys::BestScore, 800);
    AppSettings::of(world).internetReachability = NetworkReachability::NotReachable;
    world.loadScene(names::closingScene);
    frames(20);
    auto* panels = world.findObject<EndMissionScore>();
    EXPECT_FALSE(panels->highscoreIMG->activeSelf());  // 50 is no best
    EXPECT_EQ(world.store().getInt(keys::BestScore), 800);

    // Without a leaderboard service in the run the table says so, and the submit still settles
    // the panel at once.
    EXPECT_EQ(text("leaderboardStatus"), LeaderBoard::offlineText);
    ASSERT_TRUE(tap(names::submitScoreButton));
    EXPECT_TRUE(panels->noScoreIMG->activeSelf());
    EXPECT_FALSE(panels->submitScoreBTN->activeSelf());
    ASSERT_TRUE(tap("noScoreBTN"));
    EXPECT_FALSE(panels->noScoreIMG->activeSelf());
    EXPECT_TRUE(panels->submitScoreBTN->activeSelf());
    EXPECT_TRUE(panels->submitIMG->activeSelf());
    EXPECT_EQ(world.log().count(LogLevel::Error), 0);
}

// ---- zone Eight: opened by a victory, announced on zone select

TEST(ZoneTable, OnlyZoneSixsVictoryOpensZoneEightAndTheRushEndsOnTheClosingScene) {
    for (const content::Zone& zone : content::zones()) {
        SCOPED_TRACE(zone.mission);
        EXPECT_EQ(content::linksAfter(zone).opensZoneEight, zone.number == 6);
    }
    // The rush's victory ends on the closing scene as well.
    EXPECT_EQ(content::linksAfter(*content::findZone(8)).next, names::closingScene);
}

TEST_F(Screens, AVictoryThatOpensZoneEightShowsItOpenWithTheNoticeUntilClosed) {
    // Zone One built with the flag that zone Six carries in the table.
    kit::ZoneLinks links = content::linksAfter(*content::findZone(1));
    links.opensZoneEight = true;
    const content::MissionBuilder build = content::findZone(1)->build;
    world.registerScene("SceneOne", [build, links](World& w) { content::buildMission(w, build, links); });
    world.loadScene("SceneOne");
    frames(2);
    ASSERT_NE(world.findObject<UnlockSceneEight>(), nullptr);
    ASSERT_TRUE(tap(names::startButton));
    frames(5);
    EXPECT_EQ(world.store().getInt(keys::BrojOsam), 0);  // not before the victory
    auto* manager = world.findObject<SceneOneManager>();
    manager->bossDefeatIMG->setActive(true);  // as two seconds after the boss's death
    ASSERT_TRUE(tap(names::nextMissionButton));
    EXPECT_EQ(world.store().getInt(keys::BrojOsam), 2);
    EXPECT_EQ(world.store().getInt(keys::UnlockedNumber), links.sceneToGoNext);
    ASSERT_TRUE(arrivesAt(links.next));

    world.loadScene(names::zoneSelectScene);
    frames(1);
    auto* zones = world.findObject<ZoneSelect>();
    auto* notice = world.findObject<BossRushNotification>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(zones->zoneEight->interactable);
    EXPECT_TRUE(zones->levelNbEight->activeSelf());
    EXPECT_FALSE(zones->lockNbEight->activeSelf());
    EXPECT_TRUE(notice->bossrushIMG->activeSelf());
    ASSERT_TRUE(tap(names::closeBossRushButton));
    EXPECT_EQ(world.store().getInt(keys::BrojRush), 2);
    EXPECT_FALSE(notice->bossrushIMG->activeSelf());
    ASSERT_TRUE(tap("zoneEightBTN"));
    EXPECT_TRUE(zones->zoneEightIMG->activeSelf());
    ASSERT_TRUE(tap(names::zonePlayButton));
    ASSERT_TRUE(arrivesAt("SceneEightIntro"));

    // Dismissed for good: the next visit shows zone Eight open and no notice.
    world.loadScene(names::zoneSelectScene);
    frames(1);
    EXPECT_FALSE(world.findObject<BossRushNotification>()->bossrushIMG->activeSelf());
    EXPECT_TRUE(world.findObject<ZoneSelect>()->zoneEight->interactable);
    EXPECT_EQ(world.log().count(LogLevel::Error), 0);
}

TEST_F(Screens, ZoneSelectShowsTheNoticeOnlyWhileZoneEightIsOpenAndNotDismissed) {
    // "BrojOsam", "BrojRush", notice shown
    const std::vector<std::tuple<int, int, bool>> cases{{0, 0, false}, {1, 0, false}, {2, 0, true},
                                                        {3, 0, true},  {2, 1, false}, {2, 2, false}};
    for (const auto& [osam, rush, shown] : cases) {
        SCOPED_TRACE("BrojOsam " + std::to_string(osam) + ", BrojRush " + std::to_string(rush));
        world.store().setInt(keys::BrojOsam, osam);
        world.store().setInt(keys::BrojRush, rush);
        world.loadScene(names::zoneSelectScene);
        frames(1);
        EXPECT_EQ(world.findObject<BossRushNotification>()->bossrushIMG->activeSelf(), shown);
        EXPECT_EQ(world.findObject<ZoneSelect>()->zoneEight->interactable, osam >= 2);
    }
}

// ---- the whole run

// Plays a campaign to its end (or a generous frame cap) and returns it.
struct CampaignRun {
    World world;
    HeadlessRunner runner{world};
    Campaign campaign;
    test::FakeLeaderboardClient* board = nullptr;

    static std::vector<Campaign::Zone> zones() {
        std::vector<Campaign::Zone> out;
        for (const ZoneStop& stop : campaignZones()) out.push_back({stop.word, stop.intro, stop.mission});
        return out;
    }
    explicit CampaignRun(unsigned long long seed)
        : world(WorldOptions{seed, false}), campaign(world, zones(), names::closingScene) {
        world.setStore(SavedStore::inMemory());
        registerScenes(world);
        board = &test::FakeLeaderboardClient::install(world);
        runner.beforeFrame = [this](World&, long long frame) { campaign.beforeFrame(frame); };
        runner.load("Menu");
        const long long cap = 40000LL * (long long)(zones().size() + 1);
        while (!campaign.over() && runner.framesRun() < cap) runner.run(1);
    }
};

TEST(Campaign, PlaysEveryBuiltZoneInOrderFromTheMenuAndEndsOnTheClosingScene) {
    CampaignRun run(3);
    const Campaign& c = run.campaign;
    ASSERT_EQ(c.state(), Campaign::State::Finished) << c.reason();
    const std::vector<ZoneStop> zones = campaignZones();
    ASSERT_EQ(c.legs().size(), zones.size());
    int sum = 0;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        SCOPED_TRACE(zones[i].mission);
        EXPECT_EQ(c.legs()[i].mission, zones[i].mission);
        EXPECT_EQ(c.legs()[i].outcome, AutoplayBot::Outcome::Victory);
        EXPECT_GT(c.legs()[i].frames, 0);
        sum += c.legs()[i].score;
    }
    EXPECT_GT(sum, 0);
    EXPECT_EQ(run.world.activeSceneName(), names::closingScene);
    // The score carried through every victory is the zones' points added up, and it was sent.
    EXPECT_EQ(run.world.store().getInt(keys::TrueScore), sum);
    ASSERT_EQ(run.board->uploads.size(), 1u);
    EXPECT_EQ(run.board->uploads[0].score, sum);
    EXPECT_EQ(run.board->uploads[0].username, "IRONWING");
    // Each victory opened the next zone; zone Six's also opens zone Eight.
    const int last = zones.back().number;
    EXPECT_EQ(run.world.store().getInt(keys::UnlockedNumber), last + 1);
    EXPECT_EQ(run.world.store().getInt(keys::BrojOsam), last >= 6 ? 2 : 0);

    // Each zone was recorded: the run's replays play again to the same total, chained by the score.
    const std::vector<std::string>& replays = RunReplays::of(run.world).files();
    ASSERT_EQ(replays.size(), zones.size());
    const ReplayCheck chain = checkReplayChain(replays, ReplayLimits{});
    EXPECT_EQ(chain.result, ReplayCheck::Result::Verified) << chain.message;
    EXPECT_EQ(chain.finalScore, sum);
    // A zone left out breaks the chain: the next one starts from a score the one before never reached.
    std::vector<std::string> gap = replays;
    gap.erase(gap.begin() + 1);
    const ReplayCheck broken = checkReplayChain(gap, ReplayLimits{});
    EXPECT_EQ(broken.result, ReplayCheck::Result::Diverged);
    EXPECT_NE(broken.message.find("zone 2: starts from a TrueScore of"), std::string::npos) << broken.message;
}

TEST(Campaign, AnEncoreIsPlayedAfterTheClosingSubmitBackThroughTheMenu) {
    // Zone One twice: once in the run, once as the encore that the boss rush will be; here its
    // victory leads straight to the closing scene, whatever zones are built after it.
    World world{WorldOptions{7, false}};
    world.setStore(SavedStore::inMemory());
    world.store().setInt(keys::UnlockedNumber, 1);
    registerScenes(world);
    kit::ZoneLinks links = content::linksAfter(*content::findZone(1));
    links.next = names::closingScene;
    const content::MissionBuilder build = content::findZone(1)->build;
    world.registerScene("SceneOne", [build, links](World& w) { content::buildMission(w, build, links); });
    auto& board = test::FakeLeaderboardClient::install(world);
    const Campaign::Zone one{"One", "SceneOneIntro", "SceneOne"};
    Campaign campaign(world, {one}, names::closingScene, {one});
    HeadlessRunner runner(world);
    runner.beforeFrame = [&campaign](World&, long long frame) { campaign.beforeFrame(frame); };
    runner.load("Menu");
    while (!campaign.over() && runner.framesRun() < 80000) runner.run(1);
    ASSERT_EQ(campaign.state(), Campaign::State::Finished) << campaign.reason();
    ASSERT_EQ(campaign.legs().size(), 2u);
    ASSERT_EQ(board.uploads.size(), 2u);
    EXPECT_EQ(board.uploads[0].score, campaign.legs()[0].score);
    // The menu's play started the encore from a score of 0.
    EXPECT_EQ(board.uploads[1].score, campaign.legs()[1].score);
    EXPECT_EQ(world.store().getInt(keys::TrueScore), campaign.legs()[1].score);
}

TEST(Campaign, ADefeatEndsTheRunAndAnUndecidedZoneStopsIt) {
    const Campaign::Zone one{"One", "SceneOneIntro", "SceneOne"};
    for (const bool shotDown : {true, false}) {
        SCOPED_TRACE(shotDown ? "shot down" : "undecided");
        World world{WorldOptions{1, false}};
        world.setStore(SavedStore::inMemory());
        world.store().setInt(keys::UnlockedNumber, 1);
        registerScenes(world);
        Campaign campaign(world, {one}, names::closingScene);
        if (!shotDown) campaign.legFrameLimit = 90;
        HeadlessRunner runner(world);
        int flying = 0;
        runner.beforeFrame = [&](World& w, long long frame) {
            campaign.beforeFrame(frame);
            // A second into the flight the ship is hit on every frame, as by a stream of bullets.
            auto* health = w.findObject<HealthManager>();
            if (health && w.timeScale() > 0.0f) ++flying;
            if (shotDown && health && flying > 30 && health->currentHealth > 0) health->DecreaseHealth(1);
        };
        runner.load("Menu");
        while (!campaign.over() && runner.framesRun() < 5000) runner.run(1);
        ASSERT_EQ(campaign.legs().size(), 1u);
        if (shotDown) {
            EXPECT_EQ(campaign.state(), Campaign::State::Lost);
            EXPECT_EQ(campaign.legs()[0].outcome, AutoplayBot::Outcome::Defeat);
            EXPECT_EQ(campaign.legs()[0].heartsLost, 3);
        } else {
            EXPECT_EQ(campaign.state(), Campaign::State::Stuck);
            EXPECT_EQ(campaign.legs()[0].outcome, AutoplayBot::Outcome::Running);
        }
        EXPECT_FALSE(campaign.submitted());
    }
}

}  // namespace
}  // namespace iw
