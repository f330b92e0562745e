/*
 * Offers ChangeScene as a named operation that loads whatever sceneName holds when called.
 */
#include "game/mission/now_scene_manager.h"

#include "engine/core/world.h"

namespace iw {

NowSceneManager::NowSceneManager() {
    defineOperation("ChangeScene", [this] { ChangeScene(); });
}

void NowSceneManager::ChangeScene() { world().loadScene(sceneName); }

}  // namespace iw
