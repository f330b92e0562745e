#pragma once
// Procedural sounds: every sound name the game plays gets a short effect or a looping tune, made
// from oscillators and noise at start-up, so the desktop build needs no sound files.

#include <cstdint>
#include <string_view>
#include <vector>

namespace iw {

struct SynthClip {
    std::vector<int16_t> samples;   // interleaved stereo, kSampleRate frames per second
    bool music = false;             // a tune made to loop seamlessly
    float seconds() const;
};

inline constexpr int kSampleRate = 44100;

// The clip for a sound name. Known names get their own sound; any other name gets a short blip
// whose pitch is derived from the name, so every sound still tells itself apart.
SynthClip synthesize(std::string_view name);

// The same clip played `pitch` times faster (linear resampling); pitch <= 0 gives silence.
SynthClip resampled(const SynthClip& clip, float pitch);

// The sound names of the game, each synthesised once when the mixer opens.
const std::vector<std::string_view>& knownSoundNames();

}  // namespace iw
