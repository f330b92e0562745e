/*
 * Runs the main menu by turning button presses into panel switches, sounds and writes to the saved
 * store. Creation reads the saved control scheme once and sets the buttons and markers to match.
 * Later choices write the store and then pass through the same marking routine, so buttons and
 * markers change together.
 */
#include "game/frontend/menu_btn_manager.h"

#include "engine/core/world.h"
#include "game/services/audio_manager.h"
#include "game/services/saved_keys.h"

namespace iw {

MenuBTNManager::MenuBTNManager() {
    // Each action captures this component by pointer, so it may run only while the component
    // exists.
    defineOperation("ControllButton", [this] { ControllButton(); });
    defineOperation("ControllIMGQuit", [this] { ControllIMGQuit(); });
    defineOperation("FreeRoam", [this] { FreeRoam(); });
    defineOperation("LeftRight", [this] { LeftRight(); });
    defineOperation("ShowLeaderboards", [this] { ShowLeaderboards(); });
    defineOperation("ShowLeaderboardsQuit", [this] { ShowLeaderboardsQuit(); });
    defineOperation("ButtonSound", [this] { ButtonSound(); });
    defineOperation("PlayButton", [this] { PlayButton(); });
}

void MenuBTNManager::onCreate() {
    // A mission may have been left paused (time scale 0).
    world().setTimeScale(1.0f);
    audioManager = sceneAudioManager(world());
    // Without an audio manager the menu still works, only silently; the same check guards the
    // button sound.
    if (audioManager) audioManager->Play("MenuTheme");

    // The panels are closed before the early returns below, so they start hidden whatever scheme
    // is saved.
    showLeaderboardsIMG->setActive(false);
    chooseControlIMG->setActive(false);

    controlNumber = world().store().getInt(keys::ControlNumber);
    // A negative value leaves the scheme buttons and markers as the scene set them.
    if (controlNumber < 0) return;
    if (controlNumber == 0) {
        // No scheme yet: the first choice is made in the tutorial.
        controlsBTN->interactable = false;
        return;
    }
    controlsBTN->interactable = true;
    if (controlNumber == 1)
        markControl(true);
    else if (controlNumber == 2)
        markControl(false);
}

// The chosen scheme's button is off and marked; the other one is on and unmarked.
void MenuBTNManager::markControl(bool freeRoam) {
    freeRoamBTN->interactable = !freeRoam;
    leftRightBTN->interactable = freeRoam;
    freeRoamIMG->setActive(freeRoam);
    leftRightIMG->setActive(!freeRoam);
}

void MenuBTNManager::ControllButton() { chooseControlIMG->setActive(true); }

void MenuBTNManager::ControllIMGQuit() { chooseControlIMG->setActive(false); }

void MenuBTNManager::FreeRoam() {
    // Only the store and the buttons change here; controlNumber keeps the value read at creation.
    world().store().setInt(keys::ControlNumber, 1);
    markControl(true);
}

void MenuBTNManager::LeftRight() {
    world().store().setInt(keys::ControlNumber, 2);
    markControl(false);
}

void MenuBTNManager::ShowLeaderboards() { showLeaderboardsIMG->setActive(true); }

void MenuBTNManager::ShowLeaderboardsQuit() { showLeaderboardsIMG->setActive(false); }

void MenuBTNManager::ButtonSound() { if (audioManager) audioManager->Play("Button"); }

void MenuBTNManager::PlayButton() { world().store().setInt(keys::TrueScore, 0); }

}  // namespace iw
