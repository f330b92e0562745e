#include "game/mission/boss_rush_six.h"

#include "engine/core/world.h"
#include "game/player/health_manager.h"
#include "game/services/audio_manager.h"

namespace iw {

void BossRushSix::onCreate() {
    audioManager = sceneAudioManager(world());
    BossRushLink::onCreate();
}

void BossRushSix::frameTick() {
    BossRushLink::frameTick();
    // Every tick, not once: whatever plays the music again while the player is dead is cut off.
    if (playerHealth->playerDead && audioManager) audioManager->StopPlaying("ThemeTwo");
}

void BossRushSix::bossGone() { if (audioManager) audioManager->StopPlaying("ThemeTwo"); }

void BossRushSix::StartBossRush() { if (audioManager) audioManager->Play("ThemeTwo"); }

}  // namespace iw
