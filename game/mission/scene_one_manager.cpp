#include "game/mission/scene_one_manager.h"

#include "engine/core/world.h"
#include "engine/render/app_settings.h"
#include "game/bosses/boss_one_health.h"
#include "game/mission/score_manager.h"
#include "game/player/health_manager.h"
#include "game/player/player_fire_controller.h"
#include "game/services/audio_manager.h"
#include "game/services/saved_keys.h"

namespace iw {

namespace {

constexpr float kVictoryDelay = 2.0f;   // from the boss's death to the victory panel
constexpr int kBonusHealth = 5;         // the start-bonus ad's hearts, set past any ceiling
constexpr int kContinueHealth = 3;

}  // namespace

void HideSubmitForm(World& world, Entity& submitScoreBTN, Entity& submitIMG, Entity& noScoreIMG) {
    submitScoreBTN.setActive(false);
    submitIMG.setActive(false);
    // Only "no connection at all" counts; a carrier network is good enough to try.
    if (AppSettings::of(world).internetReachability == NetworkReachability::NotReachable)
        noScoreIMG.setActive(true);
}

bool MissionRunning(const World& world, const SceneOneManager& manager) {
    auto showing = [](const Handle<Entity>& h) { return h.get() && h->activeInHierarchy(); };
    if (showing(manager.playStartIMG) || showing(manager.bossDefeatIMG) || showing(manager.playerDefeatIMG) ||
        showing(manager.playerDefeatIMGFinal) || showing(manager.submitScoreIMG))
        return false;
    return world.timeScale() > 0.0f;
}

bool PauseIfRunning(World& world) {
    auto* manager = world.findObject<SceneOneManager>();
    if (!manager || !MissionRunning(world, *manager)) return false;
    manager->IsPaused();
    return true;
}

SceneOneManager::SceneOneManager() {
    // The scene's buttons call these by name.
    defineOperation("StartLevel", [this] { StartLevel(); });
    defineOperation("StartLevelWithAds", [this] { StartLevelWithAds(); });
    defineOperation("ButtonSound", [this] { ButtonSound(); });
    defineOperation("WatchAdContinue", [this] { WatchAdContinue(); });
    defineOperation("IsPaused", [this] { IsPaused(); });
    defineOperation("IsUnPaused", [this] { IsUnPaused(); });
    defineOperation("IsQuit", [this] { IsQuit(); });
    defineOperation("IsSubmitScore", [this] { IsSubmitScore(); });
    defineOperation("NoScore", [this] { NoScore(); });
    defineOperation("NoAds", [this] { NoAds(); });
    defineOperation("MainMenu", [this] { MainMenu(); });
    defineOperation("RetryLevel", [this] { RetryLevel(); });
    defineOperation("NextMission", [this] { NextMission(); });
    defineOperation("ControllButton", [this] { ControllButton(); });
    defineOperation("ControllIMGQuit", [this] { ControllIMGQuit(); });
    defineOperation("GameStartIMG", [this] { GameStartIMG(); });
}

void SceneOneManager::onCreate() {
    // Every mission opens frozen behind the start panel.
    playStartIMG->setActive(true);
    world().setTimeScale(0.0f);
    unlockedNumber = world().store().getInt(keys::UnlockedNumber);
    audioManager = sceneAudioManager(world());
    bossDefeatIMG->setActive(false);
    // The first defeat panel waits beneath the start panel until a start button hides it.
    playerDefeatIMG->setActive(true);
    pauseIMG->setActive(false);
    playerDefeatIMGFinal->setActive(false);
    playerDefeatInt = 0;
    submitScoreIMG->setActive(false);
    noAdIMG->setActive(false);
    noScoreIMG->setActive(false);
    // The tutorial keeps the control-scheme panel as its scene has it.
    if (world().activeSceneName() != "SceneZero") chooseControlIMG->setActive(false);
}

void SceneOneManager::frameTick() {
    if (boss->bossIsDead) {
        // Every tick while the flag stays set: the first of these to end shows the panel.
        start(bossDead());
        if (audioManager) audioManager->StopPlaying("Theme");
    }
    if (!player->playerDead) return;
    if (playerDefeatInt == 0)
        playerDefeatIMG->setActive(true);
    else if (playerDefeatInt == 1)
        playerDefeatIMGFinal->setActive(true);
    else
        return;
    if (audioManager) audioManager->StopPlaying("Theme");
}

Sequence SceneOneManager::bossDead() {
    co_await wait(kVictoryDelay);
    bossDefeatIMG->setActive(true);
    if (audioManager) audioManager->StopPlaying("PlayerMissile");
}

void SceneOneManager::StartLevel() {
    if (audioManager) audioManager->Play("Button");
    world().setTimeScale(1.0f);
    if (audioManager) audioManager->Play("Theme");
    playerDefeatIMG->setActive(false);
    playStartIMG->setActive(false);
}

void SceneOneManager::StartLevelWithAds() {
    if (audioManager) audioManager->Play("Button");
    player->currentHealth = kBonusHealth;   // no clamp: the next change of health clamps it
    playerFire->shootPowerUp += 1;
    world().setTimeScale(1.0f);
    playerDefeatIMG->setActive(false);
    playStartIMG->setActive(false);
    adsWatched->setActive(false);
    if (audioManager) audioManager->Play("Theme");
}

void SceneOneManager::ButtonSound() { if (audioManager) audioManager->Play("Button"); }

void SceneOneManager::WatchAdContinue() {
    if (audioManager) audioManager->Play("Button");
    playerDefeatInt = 1;
    playerObj->setActive(true);
    player->currentHealth = kContinueHealth;
    player->playerDead = false;
    player->respawning = false;
    // The fatal hit's 2-s effect sequence ended with the ship, so it is hidden here.
    player->respawnParticle->setActive(false);
    playerDefeatIMG->setActive(false);
    adsWatchedTwo->setActive(false);
    if (audioManager) audioManager->Play("Theme");
}

void SceneOneManager::IsPaused() {
    if (audioManager) audioManager->Play("Button");
    pauseIMG->setActive(true);
    if (audioManager) audioManager->StopPlaying("Theme");
    world().setTimeScale(0.0f);
}

void SceneOneManager::IsUnPaused() {
    if (audioManager) audioManager->Play("Button");
    pauseIMG->setActive(false);
    world().setTimeScale(1.0f);
    if (audioManager) audioManager->Play("Theme");
}

void SceneOneManager::IsQuit() {
    if (audioManager) audioManager->Play("Button");
    submitScoreIMG->setActive(true);
    // While the player is dead the frame tick shows the defeat panel again, beneath this one.
    playerDefeatIMG->setActive(false);
    playerDefeatIMGFinal->setActive(false);
}

void SceneOneManager::IsSubmitScore() {
    if (audioManager) audioManager->Play("Button");
    HideSubmitForm(world(), *submitScoreBTN, *submitIMG, *noScoreIMG);
}

void SceneOneManager::NoScore() {
    if (audioManager) audioManager->Play("Button");
    submitScoreBTN->setActive(true);
    submitIMG->setActive(true);
    noScoreIMG->setActive(false);
}

void SceneOneManager::NoAds() {
    if (audioManager) audioManager->Play("Button");
    noAdIMG->setActive(false);
}

void SceneOneManager::resetScore() {
    world().store().setInt(keys::TrueScore, 0);
    if (scoreManager) scoreManager->Score = 0;
    if (scoreManager) scoreManager->scoredScore = 0;
}

void SceneOneManager::MainMenu() {
    if (audioManager) audioManager->Play("Button");
    resetScore();
    world().loadSceneAsync("Menu");
}

void SceneOneManager::RetryLevel() {
    if (audioManager) audioManager->Play("Button");
    // The reload itself is the retry button's other action.
    resetScore();
}

void SceneOneManager::NextMission() {
    if (audioManager) audioManager->Play("Button");
    // Unlocking only moves forward, compared with the level read when the mission began.
    if (unlockedNumber < sceneToGoNext) world().store().setInt(keys::UnlockedNumber, sceneToGoNext);
    world().loadSceneAsync(sceneName);
}

void SceneOneManager::ControllButton() { chooseControlIMG->setActive(true); }

void SceneOneManager::ControllIMGQuit() { chooseControlIMG->setActive(false); }

void SceneOneManager::GameStartIMG() { if (audioManager) audioManager->Play("Button"); }

}  // namespace iw
