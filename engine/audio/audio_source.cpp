#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_backend.h"

namespace iw {

namespace {
// Sums of frame times drift by a few ulps; a clip within this much of its end has ended.
constexpr float kEndSlack = 1e-5f;
}  // namespace

const std::string& AudioSource::clipName() const {
    static const std::string none;
    return clip ? clip->name : none;
}

void AudioSource::play() {
    if (!isLive()) {
        log().warning("AudioSource on \"" + entity().name() + "\": can not play a disabled audio source");
        return;
    }
    if (!clip) {
        log().warning("AudioSource on \"" + entity().name() + "\": play without a clip");
        return;
    }
    playing = true;
    paused = false;
    position = 0.0f;
    playedInFrame = world().frameCount();
    AudioBackend::of(world()).play(*this);
}

void AudioSource::stop() {
    const bool was = playing;
    playing = paused = false;
    position = 0.0f;
    AudioBackend::of(world()).stop(*this, StopCause::Call, was);
}

void AudioSource::pause() {
    if (!playing || paused) return;
    paused = true;
}

void AudioSource::unPause() {
    if (!playing || !paused || !isLive()) return;
    paused = false;
    playedInFrame = world().frameCount();
}

void AudioSource::halt(StopCause cause) {
    if (!playing) return;
    playing = paused = false;
    position = 0.0f;
    AudioBackend::of(world()).stop(*this, cause, true);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// Removal runs the disable hook first; by then the entity is marked for removal.
void AudioSource::onDisable() {
    halt(entity().destroyPending() ? StopCause::Removed : StopCause::Disabled);
}

void AudioSource::onRemove() {
    halt(StopCause::Removed);
}

void AudioSource::frameTick() {
    if (!playing || paused || world().frameCount() <= playedInFrame) return;
    position += world().unscaledDeltaTime() * std::max(pitch, 0.0f);
    const float length = clip ? clip->length : 0.0f;
    if (length <= 0.0f) return;
    if (loop) {
        position = std::fmod(position, length);
    } else if (position >= length - kEndSlack) {
        // Ended by itself: the backend's voice ran out too, so nothing is sent.
        playing = false;
        position = 0.0f;
    }
}

}  // namespace iw
