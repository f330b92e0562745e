#include "game/mission/load_scene.h"

#include "engine/core/world.h"
#include "game/services/audio_manager.h"

namespace iw {

namespace {

constexpr float kCoverTime = 0.6f;   // game seconds the cover shows before the load starts

}  // namespace

LoadScene::LoadScene() {
    defineOperation("SceneToLoad", [this] { SceneToLoad(); });
    defineOperation("ReloadScene", [this] { ReloadScene(); });
}

void LoadScene::onCreate() { audioManager = sceneAudioManager(world()); }

void LoadScene::SceneToLoad() {
    if (audioManager) audioManager->Play("Button");
    transitionIMG->setActive(true);
    // A second press starts a second transition; both load the same scene.
    start(transition());
}

void LoadScene::ReloadScene() {
    if (audioManager) audioManager->Play("Button");
    world().loadSceneAsync(thisScene);
}

Sequence LoadScene::transition() {
    co_await wait(kCoverTime);
    world().loadSceneAsync(sceneName);
}

}  // namespace iw
