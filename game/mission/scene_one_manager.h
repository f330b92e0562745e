#pragma once
// The mission's outer flow: frozen start behind the start panel, pause, defeat with one continue,
// score submission, victory after the boss and the unlock of the next zone. Every public operation
// is a button's action.

#include <string>

#include "engine/core/component.h"
#include "game/bosses/boss_one_health.h"

namespace iw {

class AudioManager;
class HealthManager;
class PlayerFireController;
class ScoreManager;

class SceneOneManager final : public Component {
public:
    SceneOneManager();

    Handle<Entity> bossDefeatIMG;               // victory panel, shown 2 s after the boss dies
    Handle<Entity> playerDefeatIMG;             // first defeat panel (offers the continue)
    BossHealthRef boss;                         // the mission's boss; bossIsDead is watched
    Handle<HealthManager> player;               // the ship's health; playerDead is watched
    Handle<PlayerFireController> playerFire;    // the ship's gun; the start bonus raises its level
    Handle<Entity> playStartIMG;                // start panel shown while the mission waits
    Handle<Entity> pauseIMG;                    // pause panel
    Handle<Entity> playerObj;                   // the ship entity, switched back on by a continue
    Handle<Entity> playerDefeatIMGFinal;        // final defeat panel (no continue)
    int playerDefeatInt = 0;                    // 0 until the continue has been used, then 1
    Handle<Entity> submitScoreIMG;              // score submission panel
    Handle<Entity> submitScoreBTN;              // the submit button inside it
    Handle<Entity> submitIMG;                   // the submission form inside it
    Handle<Entity> noAdIMG;                     // notice that no ad is available
    Handle<Entity> noScoreIMG;                  // notice that there is no connection to submit
    Handle<ScoreManager> scoreManager;          // the mission's score; cleared by main menu and retry
    Handle<Entity> adsWatched;                  // reward panel of the start-bonus ad
    Handle<Entity> adsWatchedTwo;               // reward panel of the continue ad
    Handle<Entity> chooseControlIMG;            // control-scheme choice panel
    int sceneToGoNext = 0;                      // unlock level ("UnlockedNumber") finishing this grants
    std::string sceneName;                      // scene loaded by NextMission
    int unlockedNumber = 0;                     // "UnlockedNumber" as read at creation

    void StartLevel();
    void StartLevelWithAds();
    void ButtonSound();
    void WatchAdContinue();
    void IsPaused();
    void IsUnPaused();
    void IsQuit();
    void IsSubmitScore();
    void NoScore();
    void NoAds();
    void MainMenu();
    void RetryLevel();
    void NextMission();
    void ControllButton();
    void ControllIMGQuit();
    void GameStartIMG();

private:
    void onCreate() override;
    void frameTick() override;

    void resetScore();
    Sequence bossDead();   // victory panel 2 s after the boss's death

    Handle<AudioManager> audioManager;
};

// Whether the mission is under way, so that it may pause: time runs, and neither the start panel
// nor an end panel (defeat, submission, victory) shows. The pause button and the Esc key both ask.
bool MissionRunning(const World& world, const SceneOneManager& manager);

// Pauses the scene's mission through its own pause (IsPaused) if it is running; the back key, the
// pause key and a window losing focus all come here. Returns whether it paused.
bool PauseIfRunning(World& world);

// The submit button's own panel handling, shared by SceneSeven: hides the button and the form, and
// shows the notice when the device has no internet connection at all. Nothing is uploaded here.
void HideSubmitForm(World& world, Entity& submitScoreBTN, Entity& submitIMG, Entity& noScoreIMG);

}  // namespace iw
