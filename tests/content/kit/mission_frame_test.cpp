// The mission's score-submit panel with the real leaderboard client and the real service on
// 127.0.0.1: the line under the panel says whether the score went out or waits in the queue.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/frontend/leader_board.h"
#include "game/frontend/scripted_ad_service.h"
#include "game/mission/scene_one_manager.h"
#include "platform/leaderboard/http_leaderboard_client.h"
#include "tests/support/live_leaderboard.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
const std::string kKey = "60429105f6f4a612a4f9b498cb82bcf9b24bbbe90d79fc2933dcfcc1437fa3e9";  // the game's table

class MissionSubmitPanel : public ::testing::Test {
protected:
    void SetUp() override {
        port = service.start();
        ASSERT_GT(port, 0);
        startMission();
    }
    // A fresh run of the game on the mission, with its identifier from the service.
    void startMission() {
        world = std::make_unique<World>(WorldOptions{1, false});
        world->setStore(SavedStore::inMemory());
        AdService::install(*world, std::make_unique<ScriptedAdService>());
        client = &HttpLeaderboardClient::install(*world, {service.url(), ""});
        registerScenes(*world);
        world->loadScene("SceneOne");
        frames(2);
        manager = world->findObject<SceneOneManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return client->hasUserGuid(); }));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->step(kFrame);
    }
    // Steps frames until `done`, waiting for the client's worker in between (bounded).
    template <class Pred>
    bool pumpUntil(Pred done) {
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            client->waitForResult(std::chrono::seconds(5));
            world->step(kFrame);
        }
        return done();
    }
    bool tap(const std::string& name) {
        for (Button* b : world->findObjects<Button>())
            if (b->entity().name() == name) {
                Button* hit = buttonAt(*world, b->rect.centre());
                EXPECT_EQ(hit, b) << name << " is covered or disabled";
                return hit == b && hit->click();
            }
        throw std::runtime_error("no button " + name);
    }
    RichText& statusLine() {
        for (RichText* t : world->findObjects<RichText>())
            if (t->entity().name() == "uploadStatusText") return *t;
        throw std::runtime_error("no uploadStatusText");
    }
    // Plays into the submit panel as quitting from a defeat does, types a name and taps SUBMIT.
    void submit(const std::string& name) {
        ASSERT_TRUE(tap(names::startButton));
        frames(1);
        manager->IsQuit();
        frames(1);
        ASSERT_TRUE(manager->submitScoreIMG->activeInHierarchy());
        EXPECT_EQ(statusLine().text, "") << "nothing to say before a submit";
        for (InputField* f : world->findObjects<InputField>())
            if (f->entity().name() == "nameField") f->setText(name);
        ASSERT_TRUE(tap("submitScoreBTN"));
    }

    test::LiveLeaderboard service{nullptr};
    std::unique_ptr<World> world;
    int port = -1;
    HttpLeaderboardClient* client = nullptr;
    SceneOneManager* manager = nullptr;
};

TEST_F(MissionSubmitPanel, SaysTheScoreWasSentOrQueued) {
    struct Case {
        bool serviceUp;
        const char* shown;
        int queued;
    } cases[] = {
        {true, LeaderBoard::sentText, 0},
        {false, LeaderBoard::queuedText, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (&c != &cases[0]) startMission();
        if (!c.serviceUp) service.stop();
        submit("maverick");
        EXPECT_EQ(statusLine().text, LeaderBoard::sendingText);
        EXPECT_TRUE(statusLine().entity().activeInHierarchy()) << "the line stays when the form hides";
        ASSERT_TRUE(pumpUntil([&] { return statusLine().text != LeaderBoard::sendingText; }));
        EXPECT_EQ(statusLine().text, c.shown);
        EXPECT_EQ(client->queuedUploads(), c.queued);
        EXPECT_EQ(!world->store().getString(HttpLeaderboardClient::kUploadQueueKey).empty(), c.queued > 0);
        if (!c.serviceUp) {
            ASSERT_EQ(service.start(port), port);
        }
    }
}

// The queued score goes out once the service is back, while the panel is still up.
TEST_F(MissionSubmitPanel, AQueuedScoreArrivesWhenTheServiceIsBack) {
    service.stop();
    submit("ace");
    ASSERT_TRUE(pumpUntil([&] { return statusLine().text == LeaderBoard::queuedText; }));
    ASSERT_EQ(service.start(port), port);
    frames(int(HttpLeaderboardClient::kAuthorizeRetrySeconds / kFrame) + 1);
    ASSERT_TRUE(pumpUntil([&] { return client->queuedUploads() == 0 && client->requestsUnderway() == 0; }));
    server::EntryQuery all;
    all.publicKey = kKey;
    const auto table = service.store().entries(all);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].username, "ACE");
    EXPECT_EQ(service.received("/entry/upload").size(), 1u);
}

}  // namespace
}  // namespace iw
