/*
 * Builds sound clips from a name alone: synthesize() picks a recipe, tone() and noise() add their
 * samples into a mono float buffer, and toStereo() turns that into 16-bit stereo. Layers simply
 * sum, so a recipe may go beyond -1..1 until toStereo() scales it back. The noise seeds come from
 * a hash of the name, which keeps a sound the same from run to run. resampled() works on finished
 * clips and changes speed and pitch together.
 */
#include "platform/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace iw {
namespace {

constexpr float kPi = 3.14159265358979f;

// A mono buffer in -1..1 that is mixed into and then written out as stereo.
struct Mono {
    std::vector<float> s;
    explicit Mono(float seconds) : s(std::size_t(seconds * kSampleRate), 0.0f) {}
    std::size_t frames() const { return s.size(); }
};

// A tiny deterministic noise source, so the same name always gives the same samples.
struct Noise {
    uint32_t state;
    // An xorshift state of zero would stay zero for good, so a zero seed becomes 1.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / float(UINT32_MAX) * 2.0f - 1.0f;
    }
};

// Phase is counted in whole cycles, not radians, and must not be negative, because fmod keeps the
// sign.
float square(float phase) { return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f; }
// Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back the same way.
float triangle(float phase) {
    const float p = std::fmod(phase, 1.0f);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}
float sine(float phase) { return std::sin(2.0f * kPi * phase); }

// Adds a tone from `start` for `length` seconds whose frequency slides from f0 to f1, shaped by a
// short attack and an exponential decay.
void tone(Mono& m, float start, float length, float f0, float f1, float gain, float (*wave)(float),
          float decay = 4.0f) {
    const std::size_t first = std::size_t(start * kSampleRate);
    const std::size_t count = std::size_t(length * kSampleRate);
    float phase = 0.0f;
    // A tone that reaches past the end of the buffer is cut off there; the buffer never grows.
    for (std::size_t i = 0; i < count && first + i < m.frames(); ++i) {
        const float t = float(i) / float(kSampleRate);
        const float u = t / length;
        const float f = f0 + (f1 - f0) * u;
        // Phase is summed sample by sample because the frequency moves. Using f * t instead would
        // overshoot the slide: 1200 to 1500 Hz would end at 1800.
        phase += f / float(kSampleRate);
        // Ramps of 4 ms in and 10 ms out bring both ends to zero, which avoids clicks. A slow
        // decay needs the second one: with decay 0.5 the tone still has about 61 percent of its
        // level at the end.
        const float attack = std::min(1.0f, t / 0.004f);
        const float release = std::min(1.0f, (length - t) / 0.01f);
        m.s[first + i] += wave(phase) * gain * attack * release * std::exp(-decay * u);
    }
}

// Adds noise, low-passed by `smooth` (0 = raw, towards 1 = duller), decaying over `length`.
void noise(Mono& m, float start, float length, float gain, float smooth, uint32_t seed, float decay = 5.0f) {
    Noise n(seed);
    const std::size_t first = std::size_t(start * kSampleRate);
    const std::size_t count = std::size_t(length * kSampleRate);
    float low = 0.0f;
    for (std::size_t i = 0; i < count && first + i < m.frames(); ++i) {
        const float u = float(i) / float(count);
        // A one-pole low-pass: each output keeps `smooth` of the previous one. Higher values also
        // make the noise quieter, so duller sounds need more gain.
        low = low * smooth + n.next() * (1.0f - smooth);
        const float attack = std::min(1.0f, float(i) / (0.003f * kSampleRate));
        m.s[first + i] += low * gain * attack * std::exp(-decay * u) * (1.0f - u * 0.2f);
    }
}

// Equal temperament around note 69 at 440 Hz; twelve steps double the frequency, so note 81 is 880
// Hz.
float midi(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

// A looping tune: a bass line, an arpeggio over the chords and a soft pulse, `bars` bars long.
void tune(Mono& m, const std::vector<int>& chordRoots, float bpm, int baseNote, bool minor, uint32_t seed) {
    const float beat = 60.0f / bpm;
    const int third = minor ? 3 : 4;
    // Only its state is read, as a base seed: the hats on beats 0 to 3 use base + 0 to base + 3,
    // the same four in each bar.
    Noise n(seed);
    for (std::size_t bar = 0; bar < chordRoots.size(); ++bar) {
        const float barStart = float(bar) * beat * 4.0f;
        const int root = baseNote + chordRoots[bar];
        for (int b = 0; b < 4; ++b) {
            tone(m, barStart + float(b) * beat, beat * 0.9f, midi(root - 12), midi(root - 12), 0.22f, triangle, 2.0f);
            // Off-beat hat.
            noise(m, barStart + (float(b) + 0.5f) * beat, 0.05f, 0.05f, 0.1f, n.state + uint32_t(b), 8.0f);
        }
        // Semitones above the chord root, one per half beat, so eight of them fill the bar of four
        // beats. They sound an octave above the root, the bass an octave below it.
        const int arp[8] = {0, third, 7, 12, 7, third, 0, 7};
        for (int k = 0; k < 8; ++k)
            tone(m, barStart + float(k) * beat * 0.5f, beat * 0.45f, midi(root + 12 + arp[k]), midi(root + 12 + arp[k]),
                 0.10f, square, 3.0f);
        // A held pad on the chord.
        for (int k : {0, third, 7})
            tone(m, barStart, beat * 4.0f, midi(root + k), midi(root + k), 0.05f, sine, 0.5f);
    }
}

// 32-bit FNV-1a; the product is meant to wrap. The cast to uint8_t gives the same hash whether
// char is signed or not.
uint32_t hashName(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

SynthClip toStereo(const Mono& m, bool music) {
    SynthClip clip;
    clip.music = music;
    clip.samples.resize(m.frames() * 2);
    float peak = 0.0f;
    for (float v : m.s) peak = std::max(peak, std::abs(v));
    // Only loud clips are scaled, and only down: a peak of 1.8 gives a factor of 0.5, while a peak
    // of 0.4 stays as it is. This keeps the recipes' relative loudness below the limit.
    const float norm = peak > 0.9f ? 0.9f / peak : 1.0f;
    for (std::size_t i = 0; i < m.frames(); ++i) {
        const auto v = int16_t(std::clamp(m.s[i] * norm, -1.0f, 1.0f) * 32000.0f);
        clip.samples[2 * i] = v;
        clip.samples[2 * i + 1] = v;
    }
    return clip;
}

}  // namespace

float SynthClip::seconds() const { return float(samples.size() / 2) / float(kSampleRate); }

// Each of these has its own recipe in synthesize(); a name added here alone would get the fallback
// blip.
const std::vector<std::string_view>& knownSoundNames() {
    static const std::vector<std::string_view> names = {
        "Balloon", "BombUp", "BossDead", "BossFlyBy", "Button", "EnemyExplode", "EnemyHit",
        "LifeUp", "Menu", "MenuTheme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "ShieldHit",
        "Special", "Theme", "ThemeTwo", "Transformation", "Typewriter"};
    return names;
}

SynthClip synthesize(std::string_view name) {
    const uint32_t seed = hashName(name);
    if (name == "Theme") {
        // Eight bars of four beats at 132 beats a minute, about 14.5 seconds. The bar count and
        // tempo must match the chord list and tempo given to tune(), or the loop would end early
        // or run into silence. The same holds for the other two tunes.
        Mono m(8 * 4 * 60.0f / 132.0f);
        tune(m, {0, 0, 5, 5, 3, 3, 7, 7}, 132.0f, 45, true, seed);
        return toStereo(m, true);
    }
    if (name == "ThemeTwo") {
        Mono m(8 * 4 * 60.0f / 150.0f);
        tune(m, {0, 1, 0, 1, 5, 3, 1, 0}, 150.0f, 40, true, seed);
        return toStereo(m, true);
    }
    if (name == "MenuTheme") {
        Mono m(8 * 4 * 60.0f / 100.0f);
        tune(m, {0, 7, 9, 5, 0, 7, 5, 7}, 100.0f, 48, false, seed);
        return toStereo(m, true);
    }
    // Mono has no default constructor, so this is a placeholder that each branch below replaces
    // with a buffer of its own length.
    Mono m(0.2f);
    if (name == "Button") {
        m = Mono(0.08f);
        tone(m, 0, 0.07f, 1200, 1500, 0.5f, square, 3.0f);
    } else if (name == "EnemyHit") {
        m = Mono(0.06f);
        noise(m, 0, 0.06f, 0.5f, 0.2f, seed, 6.0f);
        tone(m, 0, 0.05f, 900, 500, 0.2f, square);
    } else if (name == "EnemyExplode" || name == "PlayerMissileHit") {
        const float len = name == "EnemyExplode" ? 0.45f : 0.3f;
        m = Mono(len);
        noise(m, 0, len, 0.9f, 0.75f, seed, 4.0f);
        tone(m, 0, len, 160, 40, 0.4f, triangle, 3.0f);
    } else if (name == "BossDead") {
        m = Mono(1.8f);
        // Overlapping bursts 0.3 s apart, each with its own seed so they don't repeat the same
        // samples.
        for (int k = 0; k < 4; ++k) noise(m, 0.3f * float(k), 1.0f, 0.8f, 0.85f, seed + uint32_t(k), 3.0f);
        tone(m, 0, 1.8f, 120, 30, 0.5f, triangle, 1.5f);
    } else if (name == "BossFlyBy") {
        m = Mono(2.0f);
        noise(m, 0, 2.0f, 0.7f, 0.92f, seed, 1.0f);
        tone(m, 0, 2.0f, 90, 60, 0.3f, square, 1.0f);
    } else if (name == "LifeUp") {
        m = Mono(0.4f);
        // Notes 72, 76, 80 and 84 start 0.08 s apart and last 0.12 s, so neighbours overlap by
        // 0.04 s and the last ends at 0.36 s, inside the buffer.
        for (int k = 0; k < 4; ++k) tone(m, 0.08f * float(k), 0.12f, midi(72 + 4 * k), midi(72 + 4 * k), 0.35f, square);
    } else if (name == "BombUp") {
        m = Mono(0.3f);
        tone(m, 0, 0.12f, midi(67), midi(67), 0.35f, square);
        tone(m, 0.12f, 0.16f, midi(74), midi(74), 0.35f, square);
    } else if (name == "Special") {
        m = Mono(0.9f);
        noise(m, 0, 0.9f, 0.8f, 0.9f, seed, 2.5f);
        tone(m, 0, 0.9f, 70, 35, 0.6f, sine, 2.0f);
        tone(m, 0, 0.5f, 400, 1600, 0.15f, square, 1.0f);
    } else if (name == "PlayerMissile") {
        m = Mono(0.6f);
        tone(m, 0, 0.6f, 300, 900, 0.25f, square, 1.5f);
        noise(m, 0, 0.6f, 0.2f, 0.6f, seed, 1.0f);
    } else if (name == "PlayerHit") {
        m = Mono(0.4f);
        tone(m, 0, 0.4f, 440, 110, 0.45f, square, 2.0f);
        noise(m, 0, 0.2f, 0.4f, 0.5f, seed);
    } else if (name == "ShieldHit") {
        m = Mono(0.2f);
        tone(m, 0, 0.2f, 2200, 2100, 0.3f, sine, 6.0f);
        tone(m, 0, 0.2f, 3300, 3200, 0.15f, sine, 8.0f);
    } else if (name == "Menu") {
        m = Mono(0.6f);
        tone(m, 0, 0.6f, midi(76), midi(76), 0.3f, sine, 2.0f);
        tone(m, 0.1f, 0.5f, midi(83), midi(83), 0.25f, sine, 2.0f);
    } else if (name == "Balloon") {
        m = Mono(0.12f);
        noise(m, 0, 0.1f, 0.8f, 0.1f, seed, 10.0f);
    } else if (name == "Transformation") {
        m = Mono(1.2f);
        tone(m, 0, 1.2f, 100, 800, 0.3f, square, 0.8f);
        tone(m, 0, 1.2f, 150, 1200, 0.2f, triangle, 0.8f);
    } else if (name == "Typewriter") {
        m = Mono(0.04f);
        noise(m, 0, 0.03f, 0.6f, 0.0f, seed, 12.0f);
    } else {
        // Any other name: a blip of its own pitch.
        m = Mono(0.15f);
        // Gives 300 to 1199 Hz in whole steps; two names can land on the same pitch.
        const float f = 300.0f + float(seed % 900u);
        tone(m, 0, 0.15f, f, f * 0.8f, 0.3f, square);
    }
    return toStereo(m, false);
}

SynthClip resampled(const SynthClip& clip, float pitch) {
    SynthClip out;
    out.music = clip.music;
    const std::size_t frames = clip.samples.size() / 2;
    // An empty clip also ends here. The 1024 silent frames mean the result is never empty, just as
    // the minimum of one frame does below.
    if (pitch <= 0.0f || frames == 0) {
        out.samples.assign(2 * 1024, 0);
        return out;
    }
    const std::size_t outFrames = std::max<std::size_t>(1, std::size_t(double(frames) / pitch));
    out.samples.resize(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // The source position is computed afresh from i, so rounding doesn't build up over a long
        // tune. At pitch 0.5, output frame 3 lies at 1.5 and averages source frames 1 and 2; past
        // the last frame, both neighbours are that frame.
        const double at = double(i) * pitch;
        const std::size_t a = std::min(frames - 1, std::size_t(at));
        const std::size_t b = std::min(frames - 1, a + 1);
        const double f = at - double(a);
        for (int c = 0; c < 2; ++c)
            out.samples[2 * i + c] = int16_t(double(clip.samples[2 * a + c]) * (1.0 - f) + double(clip.samples[2 * b + c]) * f);
    }
    return out;
}

}  // namespace iw
