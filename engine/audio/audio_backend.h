#pragma once
// What makes the sound (the desktop mixer, or a silent recorder in tests), and the one master volume
// of the whole game. Both are services, so they outlive every scene.

#include "engine/core/world.h"

namespace iw {

class AudioSource;

// Why a source stopped: a stop() call, or it stopped being live (disabled, deactivated, removed).
enum class StopCause { Call, Disabled, Removed };

// Told by sources when they start and stop sounding. A sounding source's settings (volume, pitch)
// may change while it plays; a backend reads them from the source while mixing.
class AudioBackend : public Service {
public:
    // From the start of the clip; a source that is sounding restarts.
    virtual void play(const AudioSource& source) = 0;
    // Every stop() call arrives (also on a silent source); implicit stops only when it was sounding.
    virtual void stop(const AudioSource& source, StopCause cause, bool wasPlaying) = 0;

    // The world's backend, provided as AudioBackend; a SilentAudio is provided when there is none.
    static AudioBackend& of(World& world);
};

// What a voice is, for the player's separate music and effects volumes.
enum class AudioGroup { Effects, Music };

// The master volume, 0..1, that every source is multiplied by (the game's mute drives it), and
// the player's volume levels beside it: one overall and one per group. Survives scene changes.
class AudioMixer final : public Service {
public:
    float masterVolume() const { return master; }
    void setMasterVolume(float volume);

    // The player's overall volume, 0..1, multiplied in beside the master volume.
    float overallLevel() const { return overall; }
    void setOverallLevel(float level);
    float groupLevel(AudioGroup group) const { return group == AudioGroup::Music ? music : effects; }
    void setGroupLevel(AudioGroup group, float level);
    // What a source sounds at: its own volume times the master volume and both levels.
    float gain(const AudioSource& source) const;

    // The world's mixer, provided on first use.
    static AudioMixer& of(World& world);

private:
    float master = 1.0f;
    float overall = 1.0f;
    float music = 1.0f;
    float effects = 1.0f;
};

}  // namespace iw
