/*
 * Switches the ship between two movement components and keeps the panel's buttons, marks and arrow
 * buttons in step. Creation applies the scheme found in the store, while the two bound operations
 * save a scheme and then apply it through the same Apply methods. Those methods neither write the
 * store nor move the ship.
 */
#include "game/player/choose_control.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/player/health_manager.h"
#include "game/player/new_player_movement.h"
#include "game/player/olayer_start_position.h"
#include "game/player/player_movement.h"
#include "game/services/saved_keys.h"

namespace iw {

ChooseControl::ChooseControl() {
    defineOperation("FreeRoam", [this] { FreeRoam(); });
    defineOperation("LeftRight", [this] { LeftRight(); });
}

void ChooseControl::onCreate() {
    player = findTagged("Player");
    playerMovement = player->get<PlayerMovement>();
    newPlayerMovement = player->get<NewPlayerMovement>();
    controlNumber = world().store().getInt(keys::ControlNumber);
    // Locked first because both Apply methods unlock it; a saved value other than 1 or 2 leaves it
    // locked.
    okBTN->interactable = false;

    if (controlNumber == kLeftRight)
        ApplyLeftRight();
    else if (controlNumber == kFreeRoam)
        ApplyFreeRoam();
    // Never chosen: the scene's set-up stands and OK waits for a pick.
}

void ChooseControl::FreeRoam() {
    // Only the store gets the new choice; controlNumber keeps the value read at creation.
    world().store().setInt(keys::ControlNumber, kFreeRoam);
    ApplyFreeRoam();
}

void ChooseControl::LeftRight() {
    world().store().setInt(keys::ControlNumber, kLeftRight);
    ApplyLeftRight();
    // This scheme cannot move the ship vertically, so it starts from the usual height.
    player->transform.setPosition(OlayerStartPosition::kStartPosition);
}

void ChooseControl::ApplyFreeRoam() {
    playerMovement->setEnabled(true);
    newPlayerMovement->setEnabled(false);
    freeRoamBTN->interactable = false;
    leftRightBTN->interactable = true;
    freeRoamIMG->setActive(true);
    leftRightIMG->setActive(false);
    moveLeftBtn->setActive(false);
    moveRightBtn->setActive(false);
    okBTN->interactable = true;
}

// Mirrors ApplyFreeRoam: both must set the same members, or switching schemes would leave a stale
// one behind.
void ChooseControl::ApplyLeftRight() {
    newPlayerMovement->setEnabled(true);
    playerMovement->setEnabled(false);
    freeRoamBTN->interactable = true;
    leftRightBTN->interactable = false;
    freeRoamIMG->setActive(false);
    leftRightIMG->setActive(true);
    moveLeftBtn->setActive(true);
    moveRightBtn->setActive(true);
    okBTN->interactable = true;
}

}  // namespace iw
