#include "game/mission/now_scene_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/silent_audio.h"
#include "engine/ui/button.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(NowSceneManager, ChangeSceneLoadsTheTargetAtOnceWithoutSound) {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    int missionBuilds = 0;
    Entity* goBTN = nullptr;
    NowSceneManager* now = nullptr;
    w.registerScene("SceneOneIntro", [&](World& world) {
        makeSceneManager(world, {"Button", "Typewriter"});
        now = &world.createEntity("now").add<NowSceneManager>();
        now->sceneName = "SceneOne";
        goBTN = &world.createEntity("goBTN");
        goBTN->add<Button>().setClick([n = now] { n->ChangeScene(); });
    });
    w.registerScene("SceneOne", [&](World& world) {
        ++missionBuilds;
        world.createEntity("mission");
    });
    w.loadScene("SceneOneIntro");
    w.frames(1);

    // Called outside any frame or hook, the load is done when the call returns.
    now->ChangeScene();
    EXPECT_EQ(w.activeSceneName(), "SceneOne");
    EXPECT_EQ(missionBuilds, 1);
    EXPECT_TRUE(audio.events().empty());

    // A button click between frames: the switch comes as the next frame begins.
    w.loadScene("SceneOneIntro");
    ASSERT_TRUE(clickButton(*goBTN));
    w.frames(1);
    EXPECT_EQ(w.activeSceneName(), "SceneOne");
    EXPECT_EQ(missionBuilds, 2);
    EXPECT_TRUE(audio.events().empty());
}

}  // namespace
}  // namespace iw::test
