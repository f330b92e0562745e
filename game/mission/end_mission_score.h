#pragma once
// The submission panel's manager in a scene without a mission manager: the high-score notice and
// the submit button's panel handling.

#include "engine/core/component.h"
#include "game/services/audio_manager.h"

namespace iw {

class EndMissionScore final : public Component {
public:
    Handle<Entity> highscoreIMG;     // the high-score notice
    Handle<Entity> submitIMG;        // the submission panel
    Handle<Entity> submitScoreBTN;   // the submit button
    Handle<Entity> noScoreIMG;       // notice shown when there is no internet connection

    // Shows highscoreIMG.
    void ActivateHighScore();
    // Plays "Button", hides the submit button and panel, and shows noScoreIMG when offline.
    void IsSubmitScore();

private:
    void onCreate() override;

    Handle<AudioManager> audioManager;
};

}  // namespace iw
