#include "game/mission/boss_rush_notification.h"

#include "engine/core/world.h"
#include "game/services/saved_keys.h"

namespace iw {

namespace {
constexpr int kDismissed = 2;   // the value the game writes; any non-zero value counts
constexpr int kZoneEightOpen = 2;
}  // namespace

void BossRushNotification::onCreate() {
    brojOsam = world().store().getInt(keys::BrojOsam);
    brojRush = world().store().getInt(keys::BrojRush);
    // Otherwise the panel keeps whatever state the scene gave it.
    if (brojRush == 0 && brojOsam >= kZoneEightOpen) bossrushIMG->setActive(true);
}

void BossRushNotification::UgasitiBossRushIMG() {
    world().store().setInt(keys::BrojRush, kDismissed);
    bossrushIMG->setActive(false);
}

}  // namespace iw
