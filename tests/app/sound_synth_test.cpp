// The synthesised sounds: every name the game plays gets an audible clip, tunes loop, pitch resamples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/sound_synth.h"

namespace iw {
namespace {

// Clips are synthesised by name and checked for loudness, length and equality; peak() returns the
// largest absolute sample, or 0 for an empty clip, which is how the tests tell sound from silence.
int peak(const SynthClip& clip) {
    int p = 0;
    for (int16_t s : clip.samples) p = std::max(p, std::abs(int(s)));
    return p;
}

TEST(SoundSynth, EveryGameSoundIsAudibleAndOnlyTheTunesAreMusic) {
    // A name added to the list must change this count, and a new tune must also join the names
    // compared below.
    ASSERT_EQ(knownSoundNames().size(), 19u);
    for (std::string_view name : knownSoundNames()) {
        const SynthClip clip = synthesize(name);
        const bool tune = name == "Theme" || name == "ThemeTwo" || name == "MenuTheme";
        EXPECT_EQ(clip.music, tune) << name;
        EXPECT_EQ(clip.samples.size() % 2, 0u) << name;
        EXPECT_GT(peak(clip), 3000) << name;
        if (tune)
            EXPECT_GT(clip.seconds(), 5.0f) << name;
        else
            EXPECT_LT(clip.seconds(), 2.5f) << name;
    }
    // Distinct sounds, not one clip under many names.
    EXPECT_NE(synthesize("EnemyHit").samples, synthesize("PlayerHit").samples);
}

TEST(SoundSynth, UnknownNamesStillSoundAndTheSameNameGivesTheSameClip) {
    const SynthClip a = synthesize("SomethingNew");
    EXPECT_GT(peak(a), 3000);
    // Whole sample vectors are compared, so any noise in a clip has to repeat exactly from call to
    // call.
    EXPECT_EQ(a.samples, synthesize("SomethingNew").samples);
    EXPECT_NE(a.samples, synthesize("SomethingElse").samples);
}

TEST(SoundSynth, PitchResamplesAndZeroPitchIsSilent) {
    const SynthClip base = synthesize("Button");
    // Pitch divides the length: 2 halves it, 0.5 doubles it, within a millisecond.
    EXPECT_NEAR(resampled(base, 2.0f).seconds(), base.seconds() / 2.0f, 0.001f);
    EXPECT_NEAR(resampled(base, 0.5f).seconds(), base.seconds() * 2.0f, 0.001f);
    // A peak of 0 accepts zeroed samples as well as an empty clip.
    EXPECT_EQ(peak(resampled(base, 0.0f)), 0);
    EXPECT_EQ(peak(resampled(base, -1.0f)), 0);
}

}  // namespace
}  // namespace iw
