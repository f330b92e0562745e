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

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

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

class ZoneOneServices : public ::testing::Test {
protected:
    World world{WorldOptions{1, false}};
    ScriptedAdService* ads = nullptr;
    RecordingLeaderboard* board = nullptr;

    void SetUp() override {
        world.setStore(SavedStore::inMemory());
        ads = &AdService::install(world, std::make_unique<ScriptedAdService>());
        board = &static_cast<RecordingLeaderboard&>(
            LeaderboardClient::install(world, std::make_unique<RecordingLeaderboard>()));
        registerScenes(world);
        world.loadScene("SceneOne");
        frames(2);
        manager = world.findObject<SceneOneManager>();
        ASSERT_NE(manager, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    Button& named(const std::string& name) {
        for (Button* b : world.findObjects<Button>())
            if (b->entity().name() == name) return *b;
        throw std::runtime_error("no button " + name);
    }
    bool tap(const std::string& name) {
        Button& b = named(name);
        Button* hit = buttonAt(world, b.rect.centre());
        EXPECT_EQ(hit, &b) << name << " is covered or disabled" << (hit ? " by " + hit->entity().name() : "");
        return hit == &b && hit->click();
    }

    SceneOneManager* manager = nullptr;
};

TEST_F(ZoneOneServices, AWatchedAdOnTheStartPanelStartsWithBonusHeartsAndShot) {
    // The offer loads by itself and its button comes on once the ad is ready.
    ASSERT_TRUE(named(names::startAdButton).interactable);
    const int shotLevel = manager->playerFire->shootPowerUp;
    ASSERT_TRUE(tap(names::startAdButton));
    frames(1);
    ASSERT_TRUE(manager->adsWatched->activeInHierarchy());
    ASSERT_TRUE(tap("startWithAdsBTN"));
    frames(1);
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
