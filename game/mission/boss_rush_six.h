#pragma once
// The boss-rush link that also runs the rush's music "ThemeTwo": StartBossRush plays it; it stops
// when the watched boss dies and in every frame in which the player is dead.

#include "game/mission/boss_rush_link.h"

namespace iw {

class AudioManager;
class HealthManager;

class BossRushSix final : public BossRushLink {
public:
    // Also inherited: bossTwo, bossOne, oneBossGone.
    Handle<HealthManager> playerHealth;   // the player's health (scene); its playerDead silences the music

    // Bound by the scene to the control that starts the rush.
    void StartBossRush();

private:
    void onCreate() override;
    void frameTick() override;
    void bossGone() override;

    Handle<AudioManager> audioManager;   // the registry on the entity tagged "SceneManager"
};

}  // namespace iw
