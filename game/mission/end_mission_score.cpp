/*
 * Hides both notices at creation; ActivateHighScore shows one, and an offline submit shows the
 * other. The submit handler deals with sound and panels only and sends no score itself.
 */
#include "game/mission/end_mission_score.h"

#include "engine/render/app_settings.h"

namespace iw {

void EndMissionScore::onCreate() {
    audioManager = sceneAudioManager(world());
    highscoreIMG->setActive(false);
    noScoreIMG->setActive(false);
}

void EndMissionScore::ActivateHighScore() { highscoreIMG->setActive(true); }

void EndMissionScore::IsSubmitScore() {
    if (audioManager) audioManager->Play("Button");
    submitScoreBTN->setActive(false);
    submitIMG->setActive(false);
    if (AppSettings::of(world()).internetReachability == NetworkReachability::NotReachable)
        noScoreIMG->setActive(true);
}

}  // namespace iw
