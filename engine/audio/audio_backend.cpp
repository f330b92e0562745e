/*
 * Looks up a world's audio backend and mixer, creating them on first request, and works out each
 * source's loudness from levels that the setters clamp to 0..1.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio.h"
#include "engine/math/math.h"

namespace iw {

AudioBackend& AudioBackend::of(World& world) {
    if (auto* backend = world.service<AudioBackend>()) return *backend;
    // Also found when a test provided it under its own type.
    if (auto* silent = world.service<SilentAudio>()) return *silent;
    // Registered under the base type, so later calls return at the first lookup.
    return world.provide<AudioBackend>(std::make_unique<SilentAudio>());
}

void AudioMixer::setMasterVolume(float volume) {
    master = clamp01(volume);
}

void AudioMixer::setOverallLevel(float level) {
    overall = clamp01(level);
}

void AudioMixer::setGroupLevel(AudioGroup group, float level) {
    (group == AudioGroup::Music ? music : effects) = clamp01(level);
}

// The factors multiply, so any zero mutes the source: volume 0.5, master 0.5, overall 1 and group
// 0.8 give 0.2. The source's own volume is not clamped here.
float AudioMixer::gain(const AudioSource& source) const {
    return source.volume * master * overall * groupLevel(source.group);
}

AudioMixer& AudioMixer::of(World& world) {
    if (auto* mixer = world.service<AudioMixer>()) return *mixer;
    return world.provide(std::make_unique<AudioMixer>());
}

}  // namespace iw
