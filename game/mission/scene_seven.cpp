/*
 * Answers the submit button by hiding the form, with a notice when offline.
 */
#include "game/mission/scene_seven.h"

#include "engine/core/world.h"
#include "game/mission/scene_one_manager.h"
#include "game/services/audio_manager.h"

namespace iw {

SceneSeven::SceneSeven() { defineOperation("IsSubmitScore", [this] { IsSubmitScore(); }); }

void SceneSeven::onCreate() {
    audioManager = sceneAudioManager(world());
    // Must start hidden here, since HideSubmitForm only ever switches it on.
    noScoreIMG->setActive(false);
}

void SceneSeven::IsSubmitScore() {
    if (audioManager) audioManager->Play("Button");
    HideSubmitForm(world(), *submitScoreBTN, *submitIMG, *noScoreIMG);
}

}  // namespace iw
