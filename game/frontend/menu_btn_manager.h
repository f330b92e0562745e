#pragma once
// The main menu: menu music, the control-scheme choice, the leaderboard panel, and the play
// button's reset of the carried score. Every operation is a button's action.

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace iw {

class AudioManager;

class MenuBTNManager final : public Component {
public:
    Handle<Entity> chooseControlIMG;      // the control-choice panel
    Handle<Button> freeRoamBTN;           // chooses scheme 1 (free roam)
    Handle<Button> leftRightBTN;          // chooses scheme 2 (left-right)
    Handle<Entity> freeRoamIMG;           // marker shown while scheme 1 is chosen
    Handle<Entity> leftRightIMG;          // marker shown while scheme 2 is chosen
    int controlNumber = 0;                // "ControlNumber" as read at creation: 0 none, 1, 2
    Handle<Entity> showLeaderboardsIMG;   // the leaderboard panel
    Handle<Button> controlsBTN;           // opens the control-choice panel; off until a scheme exists

    MenuBTNManager();

    void ControllButton();
    void ControllIMGQuit();
    void FreeRoam();
    void LeftRight();
    void ShowLeaderboards();
    void ShowLeaderboardsQuit();
    void ButtonSound();
    // Clears the carried score; the same button's scene change leaves the menu.
    void PlayButton();

private:
    void onCreate() override;
    void markControl(bool freeRoam);  // shows which control scheme is in use

    Handle<AudioManager> audioManager;
};

}  // namespace iw
