#include "game/mission/score_manager.h"

#include <gtest/gtest.h>

#include "game/services/saved_keys.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

const glm::vec4 kYellow{1.0f, 1.0f, 0.0f, 120.0f / 255.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 120.0f / 255.0f};
constexpr float kFrame = 1.0f / 32.0f;   // exact in binary, so waits end on a known frame

void buildScore(World& w) {
    Entity& hud = w.createEntity("hud");
    ScoreManager& score = hud.add<ScoreManager>();
    score.ScoreText = w.createEntity("ScoreText", &hud).add<RichText>();
    Entity& popUp = w.createEntity("smallScore", &hud);
    score.smallScore = popUp;
    score.smallScoreText = popUp.add<RichText>();
    score.submitScoreText = w.createEntity("submitScoreText", &hud).add<RichText>();
    score.bestScoreText = w.createEntity("bestScoreText", &hud).add<RichText>();
    popUp.setActive(false);
}

// A mission's score display with the saved values it starts from.
struct ScoreScene {
    QuietWorld w;
    ScoreManager* score = nullptr;

    // Negative values leave the key absent.
    ScoreScene(int carried, int best) {
        if (carried >= 0) w.store().setInt(keys::TrueScore, carried);
        if (best >= 0) w.store().setInt(keys::BestScore, best);
        w.registerScene("SceneOne", buildScore);
        w.loadScene("SceneOne");
        score = w.findObject<ScoreManager>();
    }
    TextWidget& best() { return *score->bestScoreText; }
    Entity& popUp() { return *score->smallScore; }
    int saved(std::string_view key) { return w.store().getInt(key); }
};

TEST(ScoreManager, FreshDeviceTurnsTheBestGreenAtOnceWithoutSaving) {
    ScoreScene s(-1, -1);
    EXPECT_EQ(s.score->trueScore, 0);
    EXPECT_EQ(s.score->bestScore, 0);
    EXPECT_EQ(s.best().color, kYellow);   // at creation, before the first frame tick
    s.w.frames(1);
    EXPECT_EQ(s.best().color, kGreen);
    EXPECT_EQ(s.best().text, "PERSONAL BEST: 0");
    EXPECT_EQ(s.score->ScoreText->text, "0");
    EXPECT_EQ(s.score->smallScoreText->text, "+0");
    EXPECT_EQ(s.score->submitScoreText->text, "0");
    EXPECT_FALSE(s.w.store().hasKey(keys::BestScore));
}

TEST(ScoreManager, BestIsYellowBelowGreenFromTheTieAndSavedAsTheTotalPassesIt) {
    ScoreScene s(50, 80);
    s.w.frames(2);
    EXPECT_EQ(s.score->scoredScore, 50);
    EXPECT_EQ(s.best().color, kYellow);
    EXPECT_EQ(s.best().text, "PERSONAL BEST: 80");

    s.score->AddScore(30);   // ties the best: green, nothing new saved
    s.w.frames(1);
    EXPECT_EQ(s.best().color, kGreen);
    EXPECT_EQ(s.saved(keys::BestScore), 80);

    s.score->AddScore(15);   // passes it: saved on this very frame tick
    s.w.frames(1);
    EXPECT_EQ(s.saved(keys::BestScore), 95);
    EXPECT_EQ(s.score->bestScore, 95);
    EXPECT_EQ(s.best().text, "PERSONAL BEST: 95");
    EXPECT_EQ(s.score->ScoreText->text, "95");
    EXPECT_EQ(s.score->submitScoreText->text, "95");

    // Cleared as a retry does: the best stays, and so does the green.
    s.score->Score = 0;
    s.score->scoredScore = 0;
    s.w.frames(2);
    EXPECT_EQ(s.score->scoredScore, 50);
    EXPECT_EQ(s.saved(keys::BestScore), 95);
    EXPECT_EQ(s.best().color, kGreen);
}

TEST(ScoreManager, AddScoreSavesTheMissionsOwnPointsAndSetScoreTheTotal) {
    ScoreScene s(100, 0);
    EXPECT_EQ(s.score->trueScore, 100);
    s.score->AddScore(30);
    EXPECT_EQ(s.score->Score, 30);
    EXPECT_EQ(s.score->scoreAdded, 30);
    EXPECT_EQ(s.saved(keys::TrueScore), 30);   // without the carried 100
    s.score->AddScore(10);
    EXPECT_EQ(s.saved(keys::TrueScore), 40);
    s.w.frames(1);
    EXPECT_EQ(s.score->scoredScore, 140);

    s.score->SetScore();
    EXPECT_EQ(s.saved(keys::TrueScore), 140);

    // The next mission starts from the total.
    s.w.loadScene("SceneOne");
    ScoreManager* next = s.w.findObject<ScoreManager>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->trueScore, 140);
    EXPECT_EQ(next->Score, 0);
    s.w.frames(1);
    EXPECT_EQ(next->ScoreText->text, "140");
}

TEST(ScoreManager, PopUpHidesOnePointFourSecondsAfterTheFirstOfTwoGains) {
    ScoreScene s(0, 0);
    s.w.frames(1, kFrame);
    EXPECT_FALSE(s.popUp().activeSelf());

    s.score->AddScore(25);
    EXPECT_TRUE(s.popUp().activeSelf());
    s.w.frames(7, kFrame);          // 0.21875 s later, a second gain
    EXPECT_EQ(s.score->smallScoreText->text, "+25");
    s.score->AddScore(40);
    s.w.frames(5, kFrame);          // 0.375 s after the first gain
    EXPECT_TRUE(s.popUp().activeSelf());
    EXPECT_EQ(s.score->smallScoreText->text, "+40");
    s.w.frames(1, kFrame);          // 0.40625 s: the first gain's sequence hides it
    EXPECT_FALSE(s.popUp().activeSelf());
    s.w.frames(10, kFrame);         // the second one's end changes nothing
    EXPECT_FALSE(s.popUp().activeSelf());
    EXPECT_EQ(s.score->smallScoreText->text, "+40");
}

TEST(ScoreManager, PopUpWaitsInScaledTime) {
    ScoreScene s(0, 0);
    s.w.frames(1, kFrame);
    s.score->AddScore(5);
    s.w.setTimeScale(0.0f);
    s.w.frames(60, kFrame);
    EXPECT_TRUE(s.popUp().activeSelf());
    s.w.setTimeScale(1.0f);
    s.w.frames(13, kFrame);
    EXPECT_FALSE(s.popUp().activeSelf());
}

}  // namespace
}  // namespace iw::test
