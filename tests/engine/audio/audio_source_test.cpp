/*
 * Drives AudioSource components through playing, stopping, pausing and losing their place in the
 * live world, and checks what reaches the audio backend. SilentAudio is installed in a world and
 * keeps a list of AudioEvents in the order they happen, which the tests read back by index or
 * count by clip name. Time moves only when a test asks the world for frames, so playback ends can
 * be pinned to a frame number. The last test covers AudioMixer, whose master volume belongs to the
 * world and not to a scene.
 */
#include "engine/audio/audio_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/silent_audio.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

using Kind = AudioEvent::Kind;

// Members are initialised in the order declared, and each needs the ones above it: the recorder
// goes into the world, the voice hangs under its parent, and the source sits on the voice. The
// references point at objects the world holds, so the world has to come first.
struct AudioSourceTest : ::testing::Test {
    QuietWorld world;
    SilentAudio& audio = SilentAudio::install(world);
    Entity& parent = world.createEntity("holder");
    Entity& voice = world.createEntity("voice", &parent);
    AudioSource& source = voice.add<AudioSource>();

    void SetUp() override {
        source.clip = makeClip("Theme");
        source.volume = 0.5f;
        source.pitch = 1.5f;
        // Looping keeps the clip from ending by itself, so in tests that leave this alone only an
        // explicit call silences it.
        source.loop = true;
    }
};

TEST_F(AudioSourceTest, PlayRestartAndStopAreRecordedWithTheSourceSettings) {
    source.play();
    world.frames(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(source.playbackTime(), 0.0f);
    source.play();  // restart from the start of the clip
    // No frame runs between the second play() and this check, so the position must go back to zero
    // inside the call.
    EXPECT_EQ(source.playbackTime(), 0.0f);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    source.stop();  // a stop of a silent source is still reported

    const auto& e = audio.events();
    // Two plays and two stops. A restart is reported as a second Play with no Stop in between, so
    // adding one would shift the indexes below.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, Kind::Play);
    EXPECT_EQ(e[0].source, "voice");
    EXPECT_EQ(e[0].clip, "Theme");
    EXPECT_EQ(e[0].volume, 0.5f);
    EXPECT_EQ(e[0].pitch, 1.5f);
    EXPECT_TRUE(e[0].loop);
    EXPECT_EQ(e[0].frame, 0);
    EXPECT_EQ(e[1].kind, Kind::Play);
    // Events carry the frame count at the time of the call: 0 before the first frame, 2 after the
    // two frames run above.
    EXPECT_EQ(e[1].frame, 2);
    EXPECT_EQ(e[2].kind, Kind::Stop);
    EXPECT_TRUE(e[2].wasPlaying);
    EXPECT_FALSE(e[3].wasPlaying);
    EXPECT_EQ(audio.plays("Theme"), 2);
    EXPECT_EQ(audio.stops("Theme"), 2);
}

// How long a played clip sounds, at 30 frames per second.
struct LengthCase {
    float length;
    bool loop;
    float pitch;
    float timeScale;
    // Clip time advances by pitch / 30 each frame. For 0.1 s at pitch 2, frame 1 reaches 0.067 s
    // and still sounds, while frame 2 reaches 0.133 s and has ended, which gives 1.
    int lastPlayingFrame;  // frames after play() that it still sounds; -1 = it never ends by itself
};

TEST_F(AudioSourceTest, IsPlayingEndsWhenTheClipLengthHasPassedInUnscaledTime) {
    const LengthCase cases[] = {
        {0.1f, false, 1.0f, 1.0f, 2},   // 3 frames of 1/30 s make 0.1 s
        {0.1f, false, 1.0f, 0.0f, 2},   // a frozen game still plays sound
        {0.1f, false, 2.0f, 1.0f, 1},   // double speed, half the time
        {0.1f, true, 1.0f, 1.0f, -1},   // loops until stopped
        {0.0f, false, 1.0f, 1.0f, -1},  // unknown length: until stopped
        {0.1f, false, 0.0f, 1.0f, -1},  // pitch 0 holds the position
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " loop " << c.loop << " pitch " << c.pitch
                                        << " scale " << c.timeScale);
        source.clip = makeClip("Shot", c.length);
        source.loop = c.loop;
        source.pitch = c.pitch;
        world.setTimeScale(c.timeScale);
        source.play();
        // Cases without an end run 60 frames, or 2 s: twenty times the 0.1 s clip at normal pitch,
        // enough to show that it does not end late.
        const int frames = c.lastPlayingFrame < 0 ? 60 : c.lastPlayingFrame;
        world.frames(frames);
        EXPECT_TRUE(source.isPlaying());
        if (c.lastPlayingFrame >= 0) {
            world.frames(1);
            EXPECT_FALSE(source.isPlaying());
        }
        // The endless cases are still sounding here; stopping gives the next case a silent source.
        source.stop();
    }
}

TEST(AudioSource, ASourceThatStopsBeingLiveStopsSoundingAndDoesNotResume) {
    struct Case {
        const char* what;
        // Receives everything a case may need to cut the sound, either at the source itself or at
        // an entity above it.
        std::function<void(World&, Entity& holder, Entity& voice, AudioSource&)> cut;
        StopCause cause;
    };
    const Case cases[] = {
        {"disabled", [](World&, Entity&, Entity&, AudioSource& s) { s.setEnabled(false); },
         StopCause::Disabled},
        {"deactivated", [](World&, Entity&, Entity& v, AudioSource&) { v.setActive(false); },
         StopCause::Disabled},
        {"parent deactivated", [](World&, Entity& h, Entity&, AudioSource&) { h.setActive(false); },
         StopCause::Disabled},
        {"destroyed", [](World& w, Entity&, Entity& v, AudioSource&) { w.destroy(v); }, StopCause::Removed},
        {"parent destroyed", [](World& w, Entity& h, Entity&, AudioSource&) { w.destroy(h); },
         StopCause::Removed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuietWorld w;
        SilentAudio& silent = SilentAudio::install(w);
        Entity& holder = w.createEntity("holder");
        Entity& voice = w.createEntity("voice", &holder);
        AudioSource& s = voice.add<AudioSource>();
        // Taken before the cut, because the destroy cases leave the plain references dangling; the
        // handle is what tells afterwards whether the source still exists.
        Handle<AudioSource> handle(s);
        s.clip = makeClip("Theme");
        s.play();
        c.cut(w, holder, voice, s);
        // No frame has run since play(), so the Stop must be recorded during the cut itself,
        // exactly once, even when it comes from the parent.
        ASSERT_EQ(silent.events().size(), 2u);
        EXPECT_EQ(silent.events()[1].kind, Kind::Stop);
        EXPECT_EQ(silent.events()[1].cause, c.cause);
        EXPECT_TRUE(silent.events()[1].wasPlaying);
        // For the two destroy cases the test ends here: s and voice may no longer be touched.
        if (!handle) continue;
        EXPECT_FALSE(s.isPlaying());
        // All three switches go back on, whichever one was cut. The event count staying at 2 shows
        // that becoming live again does not restart the clip.
        s.setEnabled(true);
        voice.setActive(true);
        holder.setActive(true);
        w.frames(2);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(silent.events().size(), 2u);
    }
}

TEST_F(AudioSourceTest, PlayingASourceThatIsNotLiveDoesNothingButWarn) {
    source.setEnabled(false);
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.events().empty());
    // The refused play() leaves no event, so this single warning is its only trace.
    EXPECT_EQ(world.log().count(LogLevel::Warning), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceBecomesLive) {
    Entity* e = nullptr;
    AudioSource* s = nullptr;
    {
        // As in a scene build: settings are filled in before the first creation hook.
        World::BuildScope build(world);
        e = &world.createEntity("jingle");
        s = &e->add<AudioSource>();
        s->clip = makeClip("Menu");
        s->playOnAwake = true;
        // Creation hooks wait until the build scope closes, so setting playOnAwake after add() is
        // still early enough and nothing sounds yet.
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_TRUE(s->isPlaying());
    e->setActive(false);
    e->setActive(true);
    // One play from the end of the build scope and one from the reactivation.
    EXPECT_EQ(audio.plays("Menu"), 2);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
    source.loop = false;
    source.pitch = 1.0f;
    // At 30 frames per second 0.12 s is 3.6 frames. Two frames before the pause and one after make
    // 0.1 s, still sounding; the next reaches 0.133 s and ends it. The ten paused frames alone
    // would outlast the clip if they counted.
    source.clip = makeClip("Typewriter", 0.12f);
    source.play();
    world.frames(2);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    world.frames(10);
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    world.frames(1);
    EXPECT_TRUE(source.isPlaying());
    world.frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioMixer, MasterVolumeSurvivesASceneChange) {
    QuietWorld w;
    SilentAudio& silent = SilentAudio::install(w);
    w.registerScene("A", [](World& world) {
        auto& s = world.createEntity("theme").add<AudioSource>();
        s.clip = makeClip("Theme");
        s.loop = true;
        s.play();
        AudioMixer::of(world).setMasterVolume(0.0f);
    });
    w.registerScene("B", [](World& world) {
        auto& s = world.createEntity("menu").add<AudioSource>();
        s.clip = makeClip("MenuTheme");
        s.play();
    });
    w.loadScene("A");
    w.frames(3);
    w.loadScene("B");
    EXPECT_EQ(AudioMixer::of(w).masterVolume(), 0.0f);
    // The Play from A, its Stop on unloading and the Play from B. They are all there straight
    // after loadScene(), with no frame run in B.
    ASSERT_EQ(silent.events().size(), 3u);
    // Unloading A cut its music; B's sound went out at the kept master volume.
    EXPECT_EQ(silent.events()[1].kind, Kind::Stop);
    EXPECT_EQ(silent.events()[1].cause, StopCause::Removed);
    EXPECT_EQ(silent.events()[2].clip, "MenuTheme");
    EXPECT_EQ(silent.events()[2].masterVolume, 0.0f);

    // Values above the range are cut to 1, not refused: the volume was 0 before this call.
    AudioMixer::of(w).setMasterVolume(3.0f);
    EXPECT_EQ(AudioMixer::of(w).masterVolume(), 1.0f);
}

}  // namespace
}  // namespace iw::test
