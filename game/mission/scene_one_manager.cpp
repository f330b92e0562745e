#include "game/mission/scene_one_manager.h"

namespace iw {

SceneOneManager::SceneOneManager() = default;

void SceneOneManager::StartLevel() {}
void SceneOneManager::StartLevelWithAds() {}
void SceneOneManager::ButtonSound() {}
void SceneOneManager::WatchAdContinue() {}
void SceneOneManager::IsPaused() {}
void SceneOneManager::IsUnPaused() {}
void SceneOneManager::IsQuit() {}
void SceneOneManager::IsSubmitScore() {}
void SceneOneManager::NoScore() {}
void SceneOneManager::NoAds() {}
void SceneOneManager::MainMenu() {}
void SceneOneManager::RetryLevel() {}
void SceneOneManager::NextMission() {}
void SceneOneManager::ControllButton() {}
void SceneOneManager::ControllIMGQuit() {}
void SceneOneManager::GameStartIMG() {}
void SceneOneManager::onCreate() {}
void SceneOneManager::frameTick() {}
void SceneOneManager::ResetScore() {}
Sequence SceneOneManager::BossDead() { co_return; }

}  // namespace iw
