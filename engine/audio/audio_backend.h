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

// The master volume, 0..1, that every source is multiplied by. Survives scene changes.
class AudioMixer final : public Service {
public:
    float masterVolume() const { return master; }
    void setMasterVolume(float volume);

    // The world's mixer, provided on first use.
    static AudioMixer& of(World& world);

private:
    float master = 1.0f;
};

}  // namespace iw
