// Zone One's ad offers and score form wired to a run's ad service and leaderboard, tapped through
// the UI's own hit test.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/frontend/leaderboard_client.h"
#include "game/frontend/scripted_ad_service.h"
#include "game/mission/scene_one_manager.h"
#include "game/player/health_manager.h"
#include "game/player/player_fire_controller.h"
#include "tests/support/mission_services.h"

namespace iw {
namespace {

class RecordingLeaderboard final : public LeaderboardClient {
public:
    std::vector<std::pair<std::string, int>> uploads;
    int reads = 0;

protected:
    void requestEntries(const std::string&, EntriesCallback done) override {
        ++reads;
        done({});
    }
    void requestUpload(const std::string&, const std::string& name, int score, UploadCallback done) override {
        uploads.emplace_back(name, score);
        done(true);
    }
};

class ZoneOneServices : public test::MissionServices {
protected:
    ZoneOneServices() : MissionServices("SceneOne") {}

    RecordingLeaderboard* board = nullptr;

    void installServices() override {
        board = &static_cast<RecordingLeaderboard&>(
            LeaderboardClient::install(world, std::make_unique<RecordingLeaderboard>()));
    }
};

TEST_F(ZoneOneServices, AWatchedAdOnTheStartPanelStartsWithBonusHeartsAndShot) {
    // The offer loads by itself and its button comes on once the ad is ready.
    ASSERT_TRUE(named(names::startAdButton).interactable);
    const int shotLevel = manager->playerFire->shootPowerUp;
    ASSERT_NO_FATAL_FAILURE(startWithWatchedAd());
    EXPECT_FALSE(manager->playStartIMG->activeInHierarchy());
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(manager->player->currentHealth, 5);
    EXPECT_EQ(manager->playerFire->shootPowerUp, shotLevel + 1);
    EXPECT_EQ(ads->requestCount("show Rewarded_Android"), 1);
}

TEST_F(ZoneOneServices, ASkippedAdGrantsNothing) {
    ads->showCompletion = AdsShowCompletionState::SKIPPED;
    ASSERT_TRUE(tap(names::startAdButton));
    frames(2);
    EXPECT_FALSE(manager->adsWatched->activeInHierarchy());
    EXPECT_FALSE(named(names::startAdButton).interactable);
    EXPECT_TRUE(manager->playStartIMG->activeInHierarchy());
}

TEST_F(ZoneOneServices, TheScoreFormUploadsTheUpperCasedNameAndShownScore) {
    ASSERT_TRUE(tap(names::startButton));
    frames(1);
    // Straight to the submission form, as quitting from a defeat would.
    manager->IsQuit();
    frames(1);
    ASSERT_TRUE(manager->submitScoreIMG->activeInHierarchy());
    InputField* nameField = nullptr;
    for (InputField* f : world.findObjects<InputField>())
        if (f->entity().name() == "nameField") nameField = f;
    ASSERT_NE(nameField, nullptr);
    nameField->setText("maverick");
    ASSERT_TRUE(tap("submitScoreBTN"));
    frames(1);
    ASSERT_EQ(board->uploads.size(), 1u);
    EXPECT_EQ(board->uploads[0].first, "MAVERICK");
    EXPECT_EQ(board->uploads[0].second, 0);
    // The table is read again after the upload.
    EXPECT_GE(board->reads, 1);
}

}  // namespace
}  // namespace iw
