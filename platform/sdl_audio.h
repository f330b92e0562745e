#pragma once
// The desktop sound: SDL2_mixer plays the synthesised clip of each source's sound name, one mixer
// channel per sounding source, at the source's volume times the master volume.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "platform/sound_synth.h"

struct Mix_Chunk;

namespace iw {

class SdlAudio final : public AudioBackend {
public:
    // Opens the audio device and synthesises every known sound; nullptr (with the reason in
    // `why`) when there is no usable device.
    static std::unique_ptr<SdlAudio> open(World& world, std::string& why);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source, StopCause cause, bool wasPlaying) override;
    // Follows volume changes of sounding sources and of the master volume.
    void endFrame() override;
    void sceneUnloaded() override;

    // Number of sources sounding now (for tests).
    int sounding() const;

private:
    explicit SdlAudio(World& world) : world(world) {}

    struct Sample {
        SynthClip clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        Handle<const AudioSource> source;   // who holds the channel; empty when free
        const Sample* sample = nullptr;
    };

    const Sample& sampleFor(const std::string& name, float pitch);
    void release(int channel);
    int channelOf(const AudioSource& source) const;
    int volumeFor(const AudioSource& source) const;

    World& world;
    std::map<std::pair<std::string, int>, std::unique_ptr<Sample>> samples;   // by name and pitch in 1/20 steps
    std::vector<Voice> voices;
};

}  // namespace iw
