/*
 * Builds a small scene around PreSceneManager and checks what it does when the scene loads and
 * when its TypewriterSounds operation is called by name. The Intro fixture registers and loads the
 * scene in its constructor, so load-time effects can be checked at once, and the audio log then
 * counts each later play.
 */
#include "game/mission/pre_scene_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/silent_audio.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kFrame = 1.0f / 16.0f;   // exact: 0.2 s falls between frames 3 and 4

struct Intro {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    Entity* panel = nullptr;
    PreSceneManager* intro = nullptr;

    Intro() {
        w.registerScene("SceneOneIntro", [this](World& world) {
            makeSceneManager(world, {"Typewriter"});
            panel = &world.createEntity("preSceneImage");
            // Starts hidden, so a visible panel after the load can only be the manager's doing.
            panel->setActive(false);
            intro = &world.createEntity("intro").add<PreSceneManager>();
            intro->preSceneImage = panel;
        });
        w.loadScene("SceneOneIntro");
    }
};

TEST(PreSceneManager, ShowsTheIntroPanelAndPlaysTheTypewriterOnce) {
    Intro s;
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_EQ(s.audio.plays("Typewriter"), 1);
    s.w.frames(60, kFrame);
    EXPECT_EQ(s.audio.plays("Typewriter"), 1) << "nothing in code starts the sound sequence";
}

TEST(PreSceneManager, TypewriterSoundsPlaysAfterAFifthOfASecondOfGameTime) {
    Intro s;
    s.w.step(kFrame);
    // Drops the play recorded at load, so the counts below belong to the called operation alone.
    s.audio.clear();
    ASSERT_TRUE(s.intro->callOperation("TypewriterSounds"));
    s.w.frames(3, kFrame);   // 0.1875 s
    EXPECT_EQ(s.audio.plays("Typewriter"), 0);
    s.w.frames(1, kFrame);   // 0.25 s
    EXPECT_EQ(s.audio.plays("Typewriter"), 1);

    // Frozen time holds it back.
    s.audio.clear();
    s.w.setTimeScale(0);
    s.intro->callOperation("TypewriterSounds");
    s.w.frames(30, kFrame);
    EXPECT_EQ(s.audio.plays("Typewriter"), 0);
    s.w.setTimeScale(1);
    // The 30 frozen frames add nothing to the wait, so it still takes four running frames, as
    // above.
    s.w.frames(4, kFrame);
    EXPECT_EQ(s.audio.plays("Typewriter"), 1);
}

}  // namespace
}  // namespace iw::test
