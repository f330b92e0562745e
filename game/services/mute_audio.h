#pragma once
// Applies the saved mute setting to the game's master volume and drives the mute/unmute buttons.
// The buttons only store the setting; the next frame tick applies it.

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace iw {

class MuteAudio final : public Component {
public:
    bool muted = false;           // kept for the scene; never used
    int muteNumber = 0;           // last value read from "MuteNumber": 0 = on, 1 = muted
    Handle<Button> muteBTN;       // offered while sound is on (the scene binds it to UnMuteButton)
    Handle<Button> unMuteBTN;     // offered while muted (the scene binds it to MuteButton)
    Handle<Entity> soundOnIMG;    // icon shown while sound is on
    Handle<Entity> soundOffIMG;   // icon shown while muted

    // Stores "MuteNumber" = 0 (sound on).
    void MuteButton();
    // Stores "MuteNumber" = 1 (muted).
    void UnMuteButton();

private:
    void onCreate() override;
    void frameTick() override;

    // Reads "MuteNumber" and applies 0 or 1; any other value leaves everything as it is.
    void apply();
};

}  // namespace iw
