/*
 * Turns the saved percentages and mute into mixer levels, once when the component is created and
 * again whenever apply is called directly.
 */
#include "game/services/audio_settings.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/core/world.h"
#include "game/services/saved_keys.h"

namespace iw {

float AudioSettings::savedLevel(World& world, std::string_view key) {
    const SavedStore& store = world.store();
    // Asked first because an absent key means full volume, while a saved 0 means silence.
    if (!store.hasKey(key)) return 1.0f;
    // Out-of-range values are pulled in: 150 gives 1.0, -5 gives 0.0, and 35 gives 0.35.
    return float(std::clamp(store.getInt(key), 0, 100)) / 100.0f;
}

void AudioSettings::apply(World& world) {
    AudioMixer& mixer = AudioMixer::of(world);
    mixer.setOverallLevel(savedLevel(world, keys::MasterVolume));
    mixer.setGroupLevel(AudioGroup::Music, savedLevel(world, keys::MusicVolume));
    mixer.setGroupLevel(AudioGroup::Effects, savedLevel(world, keys::EffectsVolume));
    // The mute's own rule: 0 sound, 1 silence, anything else leaves the volume as it is.
    const int mute = world.store().getInt(keys::MuteNumber);
    if (mute == 0 || mute == 1) mixer.setMasterVolume(mute == 0 ? 1.0f : 0.0f);
}

void AudioSettings::onCreate() { apply(world()); }

}  // namespace iw
