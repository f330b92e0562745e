// The front end walked headless through its buttons, as a finger would tap them: menu, zone select,
// the intros and the stand-ins of zones not built yet, through the training into zone One.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "content/zones.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/leader_board.h"
#include "game/frontend/leaderboard_client.h"
#include "game/frontend/menu_btn_manager.h"
#include "game/frontend/zone_select.h"
#include "game/mission/scene_one_manager.h"
#include "game/services/saved_keys.h"
#include "tests/support/screen_fixture.h"

namespace iw {
namespace {

// A leaderboard that answers every read at once with a fixed table and records uploads.
class FixedLeaderboard final : public LeaderboardClient {
public:
    std::vector<LeaderboardEntry> table;
    std::vector<std::pair<std::string, int>> uploads;

protected:
    void requestEntries(const std::string&, EntriesCallback done) override { done(table); }
    void requestUpload(const std::string&, const std::string& name, int score, UploadCallback done) override {
        uploads.emplace_back(name, score);
        done(true);
    }
};

using FrontEnd = test::ScreenTest;

TEST_F(FrontEnd, FreshSaveWalksFromTheMenuThroughTrainingToZoneOneByButtons) {
    world.store().setInt(keys::TrueScore, 120);
    world.loadScene("Menu");
    frames(2);
    EXPECT_EQ(world.timeScale(), 1.0f);
    // No scheme chosen yet: the controls button waits for the first mission's choice.
    EXPECT_FALSE(named("controlsBTN").interactable);
    ASSERT_TRUE(tap(names::menuPlayButton));
    EXPECT_EQ(world.store().getInt(keys::TrueScore), 0);   // a new run
    ASSERT_TRUE(arrivesAt(names::zoneSelectScene));
    frames(1);

    // Only training is open on a fresh save; play waits for a choice.
    EXPECT_TRUE(named("zoneZeroBTN").interactable);
    EXPECT_FALSE(named("zoneOneBTN").interactable);
    EXPECT_FALSE(named("zoneEightBTN").interactable);
    EXPECT_FALSE(tap(names::zonePlayButton));
    ASSERT_TRUE(tap("zoneZeroBTN"));
    ASSERT_TRUE(tap(names::zonePlayButton));
    ASSERT_TRUE(arrivesAt("SceneZeroIntro"));
    frames(1);
    // The briefing only launches the flight or goes back: nothing there opens zone One.
    std::vector<std::string> briefingButtons;
    for (Button* b : world.findObjects<Button>()) briefingButtons.push_back(b->entity().name());
    EXPECT_EQ(briefingButtons, (std::vector<std::string>{names::briefingContinueButton, names::briefingBackButton}));
    ASSERT_TRUE(tap(names::briefingContinueButton));
    ASSERT_TRUE(arrivesAt("SceneZero"));
    EXPECT_EQ(world.store().getInt(keys::UnlockedNumber), 0);

    // The bot flies the training; its victory button opens zone One and leads to zone One's briefing.
    AutoplayBot pilot(world);
    for (int i = 0; i < 4000 && world.activeSceneName() == "SceneZero"; ++i) {
        pilot.beforeFrame(world.frameCount() + 1);
        world.step(kFrame);
    }
    ASSERT_EQ(pilot.outcome(), AutoplayBot::Outcome::Victory);
    ASSERT_TRUE(arrivesAt("SceneOneIntro"));
    EXPECT_EQ(world.store().getInt(keys::UnlockedNumber), 1);

    // Back on zone select, zone One is open.
    world.loadScene(names::zoneSelectScene);
    frames(1);
    ASSERT_TRUE(named("zoneOneBTN").interactable);
    EXPECT_FALSE(named("zoneTwoBTN").interactable);
    ASSERT_TRUE(tap("zoneOneBTN"));
    auto* zones = world.findObject<ZoneSelect>();
    ASSERT_NE(zones, nullptr);
    EXPECT_TRUE(zones->zoneOneIMG->activeSelf());
    EXPECT_FALSE(zones->zoneSelectIMG->activeSelf());
    ASSERT_TRUE(tap(names::zonePlayButton));
    EXPECT_TRUE(zones->transitionIMG->activeSelf());
    ASSERT_TRUE(arrivesAt("SceneOneIntro"));

    // The briefing types itself out.
    Text* briefing = nullptr;
    for (Text* t : world.findObjects<Text>())
        if (t->entity().name() == "briefing") briefing = t;
    ASSERT_NE(briefing, nullptr);
    frames(30);
    const std::string partway = briefing->text;
    EXPECT_FALSE(partway.empty());
    EXPECT_LT(partway.size(), 60u);
    frames(300);
    EXPECT_NE(briefing->text.find("bring it down."), std::string::npos);
    EXPECT_EQ(briefing->text.find('_'), std::string::npos);

    ASSERT_TRUE(tap(names::briefingContinueButton));
    ASSERT_TRUE(arrivesAt("SceneOne"));
    frames(1);
    auto* mission = world.findObject<SceneOneManager>();
    ASSERT_NE(mission, nullptr);
    EXPECT_TRUE(mission->playStartIMG->activeInHierarchy());
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_EQ(world.log().count(LogLevel::Error), 0);
}

TEST_F(FrontEnd, ZonesNotBuiltYetSaySoAndLeadBackToZoneSelect) {
    world.store().setInt(keys::UnlockedNumber, 6);
    world.store().setInt(keys::BrojOsam, 2);
    world.store().setInt(keys::BrojRush, 2);   // the boss-rush notice was closed on an earlier visit
    for (const content::Zone& row : content::zones()) {
        if (row.build || !row.intro) continue;
        // "SceneTwo" -> "Two": the zone's button and intro carry the mission's name.
        const std::string zone = std::string(row.mission).substr(5);
        SCOPED_TRACE(zone);
        world.loadScene(names::zoneSelectScene);
        frames(1);
        ASSERT_TRUE(tap(std::string("zone") + zone + "BTN"));
        ASSERT_TRUE(tap(names::zonePlayButton));
        ASSERT_TRUE(arrivesAt(row.intro));
        frames(1);
        bool says = false;
        for (Text* t : world.findObjects<Text>()) says = says || t->text == "Coming soon";
        EXPECT_TRUE(says);
        ASSERT_TRUE(tap(names::comingSoonBackButton));
        ASSERT_TRUE(arrivesAt(names::zoneSelectScene));
    }
    // With every zone built the loop has nothing to visit; zone select's way home is still checked.
    if (world.activeSceneName() != names::zoneSelectScene) world.loadScene(names::zoneSelectScene);
    frames(1);
    // Back on zone select, the menu button leads home.
    ASSERT_TRUE(tap("backBTN"));
    EXPECT_TRUE(arrivesAt("Menu"));
}

TEST_F(FrontEnd, MenuLeaderboardPanelFillsFromTheClientAndControlsFollowTheSavedScheme) {
    auto& board = static_cast<FixedLeaderboard&>(
        LeaderboardClient::install(world, std::make_unique<FixedLeaderboard>()));
    for (auto [name, score] : {std::pair{"ACE", 900}, {"BOB", 700}, {"CY", 10}}) {
        LeaderboardEntry e;
        e.Username = name;
        e.Score = score;
        board.table.push_back(e);
    }
    world.store().setInt(keys::ControlNumber, 2);
    world.loadScene("Menu");
    frames(1);
    auto* menu = world.findObject<MenuBTNManager>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->showLeaderboardsIMG->activeSelf());
    EXPECT_TRUE(named("controlsBTN").interactable);
    EXPECT_TRUE(menu->freeRoamBTN->interactable);
    EXPECT_FALSE(menu->leftRightBTN->interactable);
    EXPECT_TRUE(menu->leftRightIMG->activeSelf());

    ASSERT_TRUE(tap(names::leaderboardButton));
    frames(2);
    ASSERT_TRUE(menu->showLeaderboardsIMG->activeSelf());
    std::vector<std::string> cells;
    for (RichText* t : world.findObjects<RichText>())
        if (t->entity().name().rfind("name", 0) == 0 || t->entity().name().rfind("score", 0) == 0)
            cells.push_back(t->entity().name() + "=" + t->text);
    auto has = [&](const std::string& cell) { return std::find(cells.begin(), cells.end(), cell) != cells.end(); };
    EXPECT_TRUE(has("name0=ACE"));
    EXPECT_TRUE(has("score1=700"));
    EXPECT_TRUE(has("name2=CY"));
    EXPECT_TRUE(has("name3=---"));   // rows beyond the table keep their placeholder
    EXPECT_EQ(text("leaderboardStatus"), "");   // a service is there: no offline line
    ASSERT_TRUE(tap("closeLeaderboardBTN"));
    EXPECT_FALSE(menu->showLeaderboardsIMG->activeSelf());
}

// A run with no leaderboard service (the default build): the menu's table says it is offline.
TEST_F(FrontEnd, MenuLeaderboardSaysOfflineWithoutAService) {
    world.loadScene("Menu");
    frames(1);
    ASSERT_TRUE(tap(names::leaderboardButton));
    frames(2);
    EXPECT_EQ(text("leaderboardStatus"), LeaderBoard::offlineText);
    EXPECT_EQ(text("name0"), "---");
    EXPECT_EQ(world.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace iw
