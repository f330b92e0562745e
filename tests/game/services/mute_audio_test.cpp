/*
 * Checks that a mute setting kept in the saved store drives the master volume, two buttons and two
 * icons. The scene helper writes the store and the volume, then builds the component and wires the
 * buttons to it. A click only writes the store; the component picks the number up on the next
 * frame and applies it, so tests run a frame between a click and its effect. The number 0 means
 * sound on and 1 means muted, while other values are read but leave the scene alone.
 */
#include "game/services/mute_audio.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "game/services/saved_keys.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// A settings screen: the two buttons, bound the way the pair toggles, and the two icons.
struct MuteScene {
    QuietWorld w;
    MuteAudio* mute = nullptr;
    Entity* muteButton = nullptr;
    Entity* unMuteButton = nullptr;
    Entity* soundOn = nullptr;
    Entity* soundOff = nullptr;

    // `stored` is written before the scene is built; a negative value leaves the key absent.
    explicit MuteScene(int stored = -1, float masterBefore = 0.5f) {
        if (stored >= 0) w.store().setInt(keys::MuteNumber, stored);
        // The store and the volume are set before the component exists, because it applies the
        // setting at creation. A starting volume of 0.5 differs from both results, 1 and 0, so a
        // test can tell whether anything was applied.
        AudioMixer::of(w).setMasterVolume(masterBefore);
        // The scope stays open to the end of the constructor, so the component's references are
        // filled in before it closes. The first test then finds the setting applied without
        // running a frame.
        World::BuildScope build(w);
        muteButton = &w.createEntity("muteBTN");
        unMuteButton = &w.createEntity("unMuteBTN");
        soundOn = &w.createEntity("soundOnIMG");
        soundOff = &w.createEntity("soundOffIMG");
        Button& muteBtn = muteButton->add<Button>();
        Button& unMuteBtn = unMuteButton->add<Button>();
        mute = &w.createEntity("settings").add<MuteAudio>();
        mute->muteBTN = muteBtn;
        mute->unMuteBTN = unMuteBtn;
        mute->soundOnIMG = soundOn;
        mute->soundOffIMG = soundOff;
        // The handlers look crossed but fit the buttons: UnMuteButton stores 1, which mutes, and
        // MuteButton stores 0, which brings the sound back.
        muteBtn.setClick([m = mute] { m->UnMuteButton(); });
        unMuteBtn.setClick([m = mute] { m->MuteButton(); });
    }
    float master() { return AudioMixer::of(w).masterVolume(); }
    bool muteOffered() const { return muteButton->get<Button>()->interactable; }
    bool unMuteOffered() const { return unMuteButton->get<Button>()->interactable; }

    void expectSoundOn() {
        EXPECT_FLOAT_EQ(master(), 1.0f);
        EXPECT_TRUE(muteOffered());
        EXPECT_FALSE(unMuteOffered());
        EXPECT_TRUE(soundOn->activeSelf());
        EXPECT_FALSE(soundOff->activeSelf());
    }
    void expectMuted() {
        EXPECT_FLOAT_EQ(master(), 0.0f);
        EXPECT_FALSE(muteOffered());
        EXPECT_TRUE(unMuteOffered());
        EXPECT_FALSE(soundOn->activeSelf());
        EXPECT_TRUE(soundOff->activeSelf());
    }
};

TEST(MuteAudio, AppliesTheStoredSettingAtCreation) {
    {
        SCOPED_TRACE("absent key: sound on");
        MuteScene s(-1, 0.5f);
        EXPECT_EQ(s.mute->muteNumber, 0);
        s.expectSoundOn();
    }
    {
        SCOPED_TRACE("stored 1: muted");
        MuteScene s(1, 0.5f);
        EXPECT_EQ(s.mute->muteNumber, 1);
        s.expectMuted();
    }
}

TEST(MuteAudio, ButtonsStoreAtOnceAndTheNextFrameTickApplies) {
    MuteScene s;
    s.w.frames(1);
    s.expectSoundOn();

    ASSERT_TRUE(clickButton(*s.muteButton));
    EXPECT_EQ(s.w.store().getInt(keys::MuteNumber), 1);
    s.expectSoundOn();   // nothing changes within the call
    s.w.frames(1);
    s.expectMuted();
    EXPECT_EQ(s.mute->muteNumber, 1);

    EXPECT_FALSE(clickButton(*s.muteButton));   // no longer offered
    ASSERT_TRUE(clickButton(*s.unMuteButton));
    EXPECT_EQ(s.w.store().getInt(keys::MuteNumber), 0);
    s.expectMuted();
    s.w.frames(1);
    s.expectSoundOn();
}

TEST(MuteAudio, OtherStoredValuesChangeNothingUntilAButtonCorrectsThem) {
    MuteScene s(5, 0.5f);
    // The scene's own states stay: both buttons interactable, both icons shown, volume as it was.
    s.w.frames(3);
    EXPECT_EQ(s.mute->muteNumber, 5);
    EXPECT_FLOAT_EQ(s.master(), 0.5f);
    EXPECT_TRUE(s.muteOffered());
    EXPECT_TRUE(s.unMuteOffered());
    EXPECT_TRUE(s.soundOn->activeSelf());
    EXPECT_TRUE(s.soundOff->activeSelf());

    // A value written while running is ignored just the same.
    s.mute->MuteButton();
    s.w.frames(1);
    s.expectSoundOn();
    s.w.store().setInt(keys::MuteNumber, -3);
    s.w.frames(2);
    // The component's number follows the store even for a value it does not act on, while volume,
    // buttons and icons keep the state of the last 0 or 1.
    EXPECT_EQ(s.mute->muteNumber, -3);
    s.expectSoundOn();
}

TEST(MuteAudio, TheMasterVolumeStaysMutedInTheNextScene) {
    MuteScene s;
    // This scene has no mute component, so nothing in it applies the setting again; the silence
    // has to carry over in the world's mixer.
    s.w.registerScene("SceneOne", [](World& world) { world.createEntity("SceneManager"); });
    s.mute->UnMuteButton();
    // The call above only stores 1. Without this frame the volume would still be 1 when the scene
    // changes.
    s.w.frames(1);
    s.w.loadScene("SceneOne");
    s.w.frames(2);
    EXPECT_FLOAT_EQ(s.master(), 0.0f);
}

}  // namespace
}  // namespace iw::test
