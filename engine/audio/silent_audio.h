#pragma once
// The backend of tests and headless runs: plays nothing, records every play and stop.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace iw {

struct AudioEvent {
    enum class Kind { Play, Stop };
    Kind kind;
    std::string source;   // name of the source's entity
    std::string clip;     // clip name ("" when the source has none)
    float volume = 1.0f;  // the source's own volume
    float pitch = 1.0f;
    bool loop = false;
    float masterVolume = 1.0f;          // the mixer's volume at the time
    long long frame = 0;                // world frame number (0 before the first frame)
    StopCause cause = StopCause::Call;  // stops only
    bool wasPlaying = false;            // stops only: whether it was sounding
    float gain = 1.0f;                  // what the source sounds at then (AudioMixer::gain)
};

class SilentAudio final : public AudioBackend {
public:
    void play(const AudioSource& source) override;
    void stop(const AudioSource& source, StopCause cause, bool wasPlaying) override;

    const std::vector<AudioEvent>& events() const { return log; }
    void clear() { log.clear(); }
    // Plays / stop() calls of a clip name, counted over the whole record.
    int plays(std::string_view clip) const;
    int stops(std::string_view clip) const;

    // Provides a fresh SilentAudio as the world's backend and returns it.
    static SilentAudio& install(World& world);

private:
    void record(AudioEvent::Kind kind, const AudioSource& source, StopCause cause, bool wasPlaying);
    std::vector<AudioEvent> log;
};

}  // namespace iw
