/*
 * Presses the buttons of a small menu scene and follows which scene becomes active. The next
 * button shows a cover at once and loads its target after 0.6 s of game time, while the restart
 * button reloads the current scene with no cover or delay. Scene builders count their runs, which
 * reveals reloads and double loads that the active scene's name cannot show.
 */
#include "game/mission/load_scene.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/audio/silent_audio.h"
#include "engine/ui/button.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kFrame = 1.0f / 16.0f;   // exact: 0.6 s falls between frames 9 and 10

// "Menu" holds a next button (SceneToLoad to "ZoneSelect") and a restart button (ReloadScene of
// "Menu"); "ZoneSelect" only counts its builds.
struct Screens {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    // Belongs to the fixture and not to a scene, so the counts survive every load.
    std::map<std::string, int> builds;
    LoadScene* loader = nullptr;
    Entity* cover = nullptr;
    Entity* nextBTN = nullptr;
    Entity* restartBTN = nullptr;

    Screens() {
        // Runs again on a reload and refills the pointers below, so after one they refer to the
        // rebuilt entities.
        w.registerScene("Menu", [this](World& world) {
            ++builds["Menu"];
            makeSceneManager(world, {"Button"});
            cover = &world.createEntity("transitionIMG");
            cover->setActive(false);
            loader = &world.createEntity("loader").add<LoadScene>();
            loader->sceneName = "ZoneSelect";
            loader->thisScene = "Menu";
            loader->transitionIMG = cover;
            nextBTN = &world.createEntity("nextBTN");
            // The loader pointer is copied at build time, so each button calls the loader built
            // alongside it.
            nextBTN->add<Button>().setClick([l = loader] { l->SceneToLoad(); });
            restartBTN = &world.createEntity("restartBTN");
            restartBTN->add<Button>().setClick([l = loader] { l->ReloadScene(); });
        });
        w.registerScene("ZoneSelect", [this](World& world) {
            ++builds["ZoneSelect"];
            world.createEntity("zones");
        });
        w.loadScene("Menu");
        w.step(kFrame);
    }
    void frames(int n) { w.frames(n, kFrame); }
    const std::string& scene() const { return w.activeSceneName(); }
};

TEST(LoadScene, SceneToLoadCoversAndLoadsAfterSixTenthsOfASecond) {
    Screens s;
    ASSERT_TRUE(clickButton(*s.nextBTN));
    EXPECT_EQ(s.audio.plays("Button"), 1);
    EXPECT_TRUE(s.cover->activeSelf()) << "the cover shows within the click";
    s.frames(9);   // 0.5625 s
    EXPECT_EQ(s.scene(), "Menu");
    s.frames(1);   // 0.625 s: the load starts and the switch is at the frame's end
    EXPECT_EQ(s.scene(), "ZoneSelect");
    EXPECT_EQ(s.builds["ZoneSelect"], 1);
}

TEST(LoadScene, FrozenTimeShowsTheCoverButHoldsTheLoad) {
    Screens s;
    s.w.setTimeScale(0);
    ASSERT_TRUE(clickButton(*s.nextBTN));
    // At normal speed this would be 6.25 s, about ten times the wait.
    s.frames(100);
    EXPECT_TRUE(s.cover->activeSelf());
    EXPECT_EQ(s.scene(), "Menu");
    s.w.setTimeScale(1);
    // All ten frames are still needed, because none of the frozen ones counted towards the delay.
    s.frames(10);
    EXPECT_EQ(s.scene(), "ZoneSelect");
}

TEST(LoadScene, PressingTwiceStillLoadsTheSceneOnce) {
    Screens s;
    ASSERT_TRUE(clickButton(*s.nextBTN));
    s.frames(2);
    ASSERT_TRUE(clickButton(*s.nextBTN));
    EXPECT_EQ(s.audio.plays("Button"), 2);
    // The first press loads at frame 10 and the second, made at frame 2, would be due at frame 12.
    // Running to frame 22 passes both, so a second load would be counted.
    s.frames(20);
    EXPECT_EQ(s.scene(), "ZoneSelect");
    EXPECT_EQ(s.builds["ZoneSelect"], 1) << "the second transition ends with the scene it started in";
}

TEST(LoadScene, ReloadSceneRestartsAtOnceWithoutCover) {
    Screens s;
    // Drops whatever was recorded during setup, leaving only the click's sound to count.
    s.audio.clear();
    ASSERT_TRUE(clickButton(*s.restartBTN));
    EXPECT_EQ(s.audio.plays("Button"), 1);
    EXPECT_FALSE(s.cover->activeSelf());
    s.frames(1);   // a load asked for by a click between frames happens as the next frame begins
    // One build came from the fixture and one from the reload; the scene's name is "Menu" either
    // way, so only the count proves the restart.
    EXPECT_EQ(s.builds["Menu"], 2);
    EXPECT_EQ(s.scene(), "Menu");
    EXPECT_FALSE(s.cover->activeSelf()) << "the rebuilt scene's cover";
}

}  // namespace
}  // namespace iw::test
