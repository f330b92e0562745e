#include "game/mission/score_manager.h"

#include <string>

#include "engine/core/world.h"
#include "game/services/saved_keys.h"

namespace iw {

namespace {
constexpr float kTextAlpha = 120.0f / 255.0f;
const glm::vec4 kBestYellow{1.0f, 1.0f, 0.0f, kTextAlpha};
const glm::vec4 kBestGreen{0.0f, 1.0f, 0.0f, kTextAlpha};
}  // namespace

void ScoreManager::onCreate() {
    trueScore = world().store().getInt(keys::TrueScore);
    bestScore = world().store().getInt(keys::BestScore);
    bestScoreText->color = kBestYellow;
}

void ScoreManager::AddScore(int scoreToAdd) {
    scoreAdded = scoreToAdd;
    Score += scoreToAdd;
    smallScore->setActive(true);
    start(hideSmallScore());
    // Only this mission's points: the carried total joins them when SetScore runs after a win.
    world().store().setInt(keys::TrueScore, Score);
}

void ScoreManager::SetScore() { world().store().setInt(keys::TrueScore, scoredScore); }

Sequence ScoreManager::hideSmallScore() {
    co_await wait(popUpTime);
    if (Entity* popUp = smallScore.get()) popUp->setActive(false);
}

void ScoreManager::frameTick() {
    scoredScore = Score + trueScore;
    // Written into the texts' own strings, which keep their room: no allocation per frame.
    ScoreText->text = std::to_string(scoredScore);
    smallScoreText->text.assign("+").append(std::to_string(scoreAdded));
    submitScoreText->text = ScoreText->text;
    if (bestScore < scoredScore) world().store().setInt(keys::BestScore, scoredScore);
    bestScore = world().store().getInt(keys::BestScore);
    bestScoreText->text.assign("PERSONAL BEST: ").append(std::to_string(bestScore));
    // Never turned back to yellow within the scene.
    if (bestScore == scoredScore) bestScoreText->color = kBestGreen;
}

}  // namespace iw
