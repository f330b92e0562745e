#pragma once
// The score of a run: this mission's points on top of the total carried in from earlier missions,
// the "+" pop-up for each gain, and the personal best kept up to date every frame tick.

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace iw {

class ScoreManager final : public Component {
public:
    Handle<TextWidget> ScoreText;         // running total shown during play
    Handle<TextWidget> smallScoreText;    // the pop-up text: "+" and the last gain
    int Score = 0;                        // points earned in this mission
    int trueScore = 0;                    // total carried in ("TrueScore" read at creation)
    int scoredScore = 0;                  // running total, trueScore + Score, recomputed every frame tick
    int scoreAdded = 0;                   // amount of the last gain
    Handle<Entity> smallScore;            // the gain pop-up, shown for 0.4 s after each gain
    Handle<TextWidget> submitScoreText;   // the total shown on the submission panel
    int bestScore = 0;                    // personal best as last read from "BestScore"
    Handle<TextWidget> bestScoreText;     // "PERSONAL BEST: " and the best

    static constexpr float popUpTime = 0.4f;   // seconds (scaled) the pop-up stays after a gain

    // Adds points and flashes the pop-up. Saves "TrueScore" = this mission's points only; SetScore
    // replaces it with the full total.
    void AddScore(int scoreToAdd);
    // Saves the running total as "TrueScore", so the next mission starts from it.
    void SetScore();

private:
    void onCreate() override;
    void frameTick() override;

    // Hides the pop-up after popUpTime; every gain runs its own, and the first to end hides it.
    Sequence hideSmallScore();
};

}  // namespace iw
