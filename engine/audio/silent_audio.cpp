/*
 * Turns each play and stop that a source reports into one entry of a growing list, which can be
 * read whole or counted by clip name. Both calls go through record(), which copies the source's
 * settings and the mixer's volumes at that moment, so later changes leave earlier entries as they
 * were.
 */
#include "engine/audio/silent_audio.h"

#include <algorithm>

#include "engine/audio/audio_source.h"

namespace iw {

void SilentAudio::play(const AudioSource& source) {
    record(AudioEvent::Kind::Play, source, StopCause::Call, false);
}

void SilentAudio::stop(const AudioSource& source, StopCause cause, bool wasPlaying) {
    record(AudioEvent::Kind::Stop, source, cause, wasPlaying);
}

void SilentAudio::record(AudioEvent::Kind kind, const AudioSource& source, StopCause cause, bool wasPlaying) {
    World& world = source.world();
    log.push_back({kind, source.entity().name(), source.clipName(), source.volume, source.pitch, source.loop,
                   AudioMixer::of(world).masterVolume(), world.frameCount(), cause, wasPlaying,
                   AudioMixer::of(world).gain(source)});
}

int SilentAudio::plays(std::string_view clip) const {
    return int(std::count_if(log.begin(), log.end(), [&](const AudioEvent& e) {
        return e.kind == AudioEvent::Kind::Play && e.clip == clip;
    }));
}

// Stops caused by disabling or removal are left out; a stop() call on a silent source still
// counts.
int SilentAudio::stops(std::string_view clip) const {
    return int(std::count_if(log.begin(), log.end(), [&](const AudioEvent& e) {
        return e.kind == AudioEvent::Kind::Stop && e.cause == StopCause::Call && e.clip == clip;
    }));
}

SilentAudio& SilentAudio::install(World& world) {
    auto& backend = world.provide<AudioBackend>(std::make_unique<SilentAudio>());
    return static_cast<SilentAudio&>(backend);
}

}  // namespace iw
