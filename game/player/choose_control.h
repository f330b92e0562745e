#pragma once
// The control-scheme panel of a mission: applies the saved scheme when the scene starts and stores
// a new choice.

#include "engine/core/component.h"

namespace iw {

class Button;
class NewPlayerMovement;
class PlayerMovement;

class ChooseControl final : public Component {
public:
    ChooseControl();

    Handle<Button> freeRoamBTN;                 // picks free roam
    Handle<Button> leftRightBTN;                // picks left-right
    Handle<Button> okBTN;                       // closes the panel; usable once a scheme is chosen
    Handle<Entity> freeRoamIMG;                 // mark of the free-roam choice
    Handle<Entity> leftRightIMG;                // mark of the left-right choice
    int controlNumber = 0;                      // saved scheme read at creation: 0 none, 1 free roam, 2 left-right
    Handle<NewPlayerMovement> newPlayerMovement;  // found on the "Player" entity at creation
    Handle<PlayerMovement> playerMovement;        // found on the "Player" entity at creation
    Handle<Entity> moveLeftBtn;                 // on-screen left arrow button, shown only for left-right
    Handle<Entity> moveRightBtn;                // on-screen right arrow button, shown only for left-right
    Handle<Entity> player;                      // the entity tagged "Player", found at creation

    // Save and apply a scheme (the two scheme buttons of the panel).
    void FreeRoam();
    void LeftRight();

    // Values of the saved scheme.
    static constexpr int kFreeRoam = 1;
    static constexpr int kLeftRight = 2;

private:
    void onCreate() override;

    void ApplyFreeRoam();
    void ApplyLeftRight();
};

}  // namespace iw
