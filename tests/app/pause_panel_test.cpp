// The mission's pause as a player meets it in zone One: Esc pauses only a running mission and
// only RESUME (or Esc on the panel) goes on; RESTART, SOUND and QUIT TO MENU each do their job from
// the panel, which lies over everything; a rebound pause key pauses as Esc does.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "engine/audio/audio_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_pointer.h"
#include "game/mission/scene_one_manager.h"
#include "game/player/health_manager.h"
#include "game/services/key_bindings.h"
#include "game/services/saved_keys.h"
#include "tests/support/screen_fixture.h"

namespace iw {
namespace {

class PausePanel : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        world.store().setInt(keys::ControlNumber, 1);
    }
    void fly() {
        world.loadScene("SceneOne");
        frames(2);
        ASSERT_TRUE(tap(names::startButton));
        frames(3);
    }
    void key(Key k) {
        world.input().pressKey(k);
        frames(1);
        world.input().releaseKey(k);
        frames(1);
    }
    SceneOneManager& manager() { return *world.findObject<SceneOneManager>(); }
    bool paused() { return manager().pauseIMG->activeInHierarchy() && world.timeScale() == 0.0f; }
};

TEST_F(PausePanel, EscPausesOnlyARunningMissionAndOnlyResumeGoesOn) {
    world.loadScene("SceneOne");
    frames(2);
    key(Key::Escape);   // behind the start panel: nothing
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy());
    ASSERT_TRUE(tap(names::startButton));
    frames(3);
    key(Key::Escape);
    ASSERT_TRUE(paused());
    // Time stands still on the panel; the other keys of play change nothing (Enter is the focus's
    // press: it would press RESUME).
    const glm::vec3 ship = world.findTagged("Player")->transform.position();
    for (Key k : {Key::A, Key::D, Key::B}) key(k);
    frames(30);
    EXPECT_TRUE(paused());
    EXPECT_EQ(world.findTagged("Player")->transform.position(), ship);
    ASSERT_TRUE(tap(names::resumeButton));
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy());
    EXPECT_EQ(world.timeScale(), 1.0f);
    // Esc on the panel is RESUME as well.
    key(Key::Escape);
    ASSERT_TRUE(paused());
    key(Key::Escape);
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy());
    EXPECT_EQ(world.timeScale(), 1.0f);
    // Over a defeat panel there is no pause.
    manager().player->playerDead = true;
    frames(2);
    key(Key::Escape);
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy());
}

TEST_F(PausePanel, EachButtonOfThePanelDoesItsJob) {
    // Every button of the panel is the one a tap on it reaches: the panel lies over the HUD.
    fly();
    key(Key::Escape);
    ASSERT_TRUE(paused());
    for (const std::string& name : {names::resumeButton, names::restartButton, std::string("muteBTN"),
                                    names::quitToMenuButton})
        EXPECT_EQ(buttonAt(world, named(name).rect.centre()), &named(name)) << name;

    // SOUND: muted at the next frame, and the panel's toggle now offers sound on.
    const glm::vec2 sound = named("muteBTN").rect.centre();
    ASSERT_TRUE(tap("muteBTN"));
    frames(1);
    EXPECT_EQ(world.store().getInt(keys::MuteNumber), 1);
    EXPECT_EQ(AudioMixer::of(world).masterVolume(), 0.0f);
    ASSERT_NE(buttonAt(world, sound), nullptr);
    EXPECT_EQ(buttonAt(world, sound)->entity().name(), "unMuteBTN") << "the toggle shows SOUND: OFF";
    ASSERT_TRUE(tap("unMuteBTN"));
    frames(1);
    EXPECT_EQ(AudioMixer::of(world).masterVolume(), 1.0f);
    EXPECT_TRUE(paused()) << "the sound toggle leaves the pause as it is";

    // RESTART: the zone again from its start panel, the carried score cleared as RETRY does.
    world.store().setInt(keys::TrueScore, 50);
    // By creation serial: a rebuilt scene may reuse the freed memory of the old ship.
    const unsigned long long oldShip = world.findTagged("Player")->serial();
    ASSERT_TRUE(tap(names::restartButton));
    frames(2);
    EXPECT_EQ(world.activeSceneName(), "SceneOne");
    ASSERT_NE(world.findTagged("Player"), nullptr);
    EXPECT_GT(world.findTagged("Player")->serial(), oldShip);
    EXPECT_TRUE(manager().playStartIMG->activeInHierarchy());
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy());
    EXPECT_EQ(world.store().getInt(keys::TrueScore), 0);

    // QUIT TO MENU: home, with time running again.
    ASSERT_TRUE(tap(names::startButton));
    frames(3);
    key(Key::Escape);
    ASSERT_TRUE(paused());
    ASSERT_TRUE(tap(names::quitToMenuButton));
    EXPECT_TRUE(arrivesAt("Menu"));
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(PausePanel, AReboundPauseKeyPausesAndResumesAndEscStillPauses) {
    KeyBindings keys;
    keys.rebind(BoundAction::Pause, Key::P);
    keys.save(world.store());
    fly();
    key(Key::P);
    ASSERT_TRUE(paused());
    key(Key::P);
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy());
    key(Key::Escape);
    EXPECT_TRUE(paused());
}

}  // namespace
}  // namespace iw
