/*
 * Copies the stored mute setting to the mixer, buttons and icons on creation and again every tick,
 * so a change stored elsewhere takes effect too.
 */
#include "game/services/mute_audio.h"

#include "engine/audio/audio_backend.h"
#include "engine/core/world.h"
#include "game/services/saved_keys.h"

namespace iw {

void MuteAudio::MuteButton() { world().store().setInt(keys::MuteNumber, 0); }

void MuteAudio::UnMuteButton() { world().store().setInt(keys::MuteNumber, 1); }

void MuteAudio::onCreate() { apply(); }

void MuteAudio::frameTick() { apply(); }

void MuteAudio::apply() {
    muteNumber = world().store().getInt(keys::MuteNumber);
    if (muteNumber != 0 && muteNumber != 1) return;
    // A stored 1 makes this false: volume 0, muteBTN disabled, unMuteBTN enabled.
    const bool on = muteNumber == 0;
    AudioMixer::of(world()).setMasterVolume(on ? 1.0f : 0.0f);
    muteBTN->interactable = on;
    unMuteBTN->interactable = !on;
    soundOnIMG->setActive(on);
    soundOffIMG->setActive(!on);
}

}  // namespace iw
