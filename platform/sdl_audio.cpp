/*
 * Plays the game's audio sources on SDL_mixer channels. Starting a source fetches its clip from a
 * cache of samples, filled on demand, and ties the source to a channel through the voices array,
 * whose index is the channel number. After that endFrame carries pause and volume changes from the
 * source to its channel, and frees channels whose source has gone.
 */
#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace iw {
namespace {
constexpr int kChannels = 48;
}

std::unique_ptr<SdlAudio> SdlAudio::open(World& world, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // From here on a failure must undo the audio subsystem by hand, as no SdlAudio exists yet
    // whose destructor would do it.
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(world));
    Mix_AllocateChannels(kChannels);
    audio->voices.resize(kChannels);
    // Builds the known sounds at normal pitch now, so their first play finds them in the cache.
    for (std::string_view name : knownSoundNames()) audio->sampleFor(std::string(name), 1.0f);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Channels stop before the chunks they read are freed, and the chunks go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [key, sample] : samples)
        if (sample->chunk) Mix_FreeChunk(sample->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudio::Sample& SdlAudio::sampleFor(const std::string& name, float pitch) {
    // Pitch is rounded to steps of 0.05, so near-equal pitches share one sample: 1.03 gives step
    // 21, played as 1.05. Step 20 is the unchanged clip, from which the other steps are resampled.
    const int step = std::max(0, int(std::lround(pitch * 20.0f)));
    auto key = std::make_pair(name, step);
    auto it = samples.find(key);
    if (it != samples.end()) return *it->second;
    auto sample = std::make_unique<Sample>();
    if (step == 20) {
        sample->clip = synthesize(name);
    } else {
        sample->clip = resampled(sampleFor(name, 1.0f).clip, float(step) / 20.0f);
    }
    // The chunk points into the clip's samples, which the Sample keeps for as long as the chunk.
    sample->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sample->clip.samples.data()),
                                      Uint32(sample->clip.samples.size() * sizeof(int16_t)));
    // Each Sample has its own allocation, so the pointers held in voices stay valid while the map
    // grows.
    return *samples.emplace(key, std::move(sample)).first->second;
}

int SdlAudio::volumeFor(const AudioSource& source) const {
    // A gain of 0.5 becomes 64, as the mixer's full volume is 128.
    return std::clamp(int(std::lround(AudioMixer::of(world).gain(source) * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

int SdlAudio::channelOf(const AudioSource& source) const {
    for (int c = 0; c < int(voices.size()); ++c)
        if (voices[c].source.get() == &source) return c;
    return -1;
}

void SdlAudio::release(int channel) {
    Mix_HaltChannel(channel);
    voices[channel] = Voice{};
}

void SdlAudio::play(const AudioSource& source) {
    if (source.clipName().empty()) return;
    // A source holds at most one channel, so playing it again cuts off its earlier sound and
    // starts over.
    if (int c = channelOf(source); c >= 0) release(c);
    const Sample& sample = sampleFor(source.clipName(), source.pitch);
    if (!sample.chunk) return;
    // A free channel: one nobody holds, or one whose non-looping sound has ended.
    int channel = -1;
    // Mix_Playing also reports paused channels, so a paused sound keeps its place.
    for (int c = 0; c < int(voices.size()) && channel < 0; ++c)
        if (!voices[c].source.valid() || !Mix_Playing(c)) channel = c;
    if (channel < 0) return;   // every channel busy: this sound is dropped
    voices[channel] = Voice{Handle<const AudioSource>(source), &sample};
    Mix_Volume(channel, volumeFor(source));
    Mix_PlayChannel(channel, sample.chunk, source.loop ? -1 : 0);
}

void SdlAudio::stop(const AudioSource& source, StopCause, bool) {
    if (int c = channelOf(source); c >= 0) release(c);
}

void SdlAudio::endFrame() {
    for (int c = 0; c < int(voices.size()); ++c) {
        const AudioSource* source = voices[c].source.get();
        // A null sample marks a channel that was never used or has been released.
        if (!voices[c].sample) continue;
        if (!source) {
            release(c);   // its source is gone without a stop: silence it
            continue;
        }
        if (source->isPaused()) {
            if (!Mix_Paused(c)) Mix_Pause(c);
        } else if (Mix_Paused(c)) {
            Mix_Resume(c);
        }
        Mix_Volume(c, volumeFor(*source));
    }
}

void SdlAudio::sceneUnloaded() {
    for (int c = 0; c < int(voices.size()); ++c)
        if (voices[c].sample) release(c);
}

int SdlAudio::sounding() const {
    int n = 0;
    for (int c = 0; c < int(voices.size()); ++c) n += voices[c].source.valid() && Mix_Playing(c) ? 1 : 0;
    return n;
}

}  // namespace iw
