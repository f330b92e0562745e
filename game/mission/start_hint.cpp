/*
 * Composes the flying hint from the saved scheme and keys, at creation and again on every frame
 * tick.
 */
#include "game/mission/start_hint.h"

#include "engine/core/world.h"
#include "game/player/choose_control.h"
#include "game/services/key_bindings.h"
#include "game/services/saved_keys.h"

namespace iw {

std::string StartHint::line(int controlNumber, const KeyBindings& keys) {
    const std::string bomb = keyName(keys.bomb) + " or the orange button bombs";
    if (controlNumber == ChooseControl::kFreeRoam) return "Drag to fly - " + bomb;
    if (controlNumber == ChooseControl::kLeftRight)
        return keyName(keys.steerLeft) + " / " + keyName(keys.steerRight) + " or the arrows steer - " + bomb;
    // Any number other than the two schemes, such as 0, lands here.
    return "Pick how to fly under CONTROLS - " + bomb;
}

void StartHint::onCreate() { refresh(); }

void StartHint::frameTick() { refresh(); }

void StartHint::refresh() {
    // Both come fresh from the store each time, so a changed scheme or key needs no signal to this
    // component.
    const std::string text = line(world().store().getInt(keys::ControlNumber), KeyBindings::load(world().store()));
    if (hintText->text != text) hintText->text = text;
}

}  // namespace iw
