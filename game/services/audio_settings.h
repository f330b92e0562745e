#pragma once
// Applies the player's saved sound settings to the mixer when a scene starts: the volume levels of
// the Options screen and the saved mute, so that a mute holds on every screen from launch, not
// only where a MuteAudio is. The scenes' sound registries carry one.

#include <string_view>

#include "engine/core/component.h"

namespace iw {

class AudioSettings final : public Component {
public:
    // The saved levels ("MasterVolume", "MusicVolume", "EffectsVolume", percent, absent = 100) and
    // the saved mute ("MuteNumber", as MuteAudio reads it) onto the world's mixer.
    static void apply(World& world);
    // A saved volume as a level 0..1 (absent = 1).
    static float savedLevel(World& world, std::string_view key);

    // Before the sound registry and everything else of a build, so the first sound is already
    // at the player's volume.
    int creationOrder() const override { return -1100; }

private:
    void onCreate() override;
};

}  // namespace iw
