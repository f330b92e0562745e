/*
 * Adds a shooting clock and two landing areas to the shared jump cycle. Each tick handles the shot
 * before the cycle, so a shot due in the tick of a departure still leaves from the old place.
 */
#include "game/enemies/teleporter_enemy.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/enemies/timed_shot.h"

namespace iw {

TeleporterEnemy::TeleporterEnemy() : TeleporterBase(2.0f, 3.5f, jumpsBeforeDrop) {}

void TeleporterEnemy::onCreate() {
    GenerateNextTeleportTimeTwo();
    bellowY = true;
    timesTeleported = 0;
    SetNextShootTime();
}

void TeleporterEnemy::frameTick() {
    // A shot that fell due while hidden goes off in the first tick after reappearing.
    if (float(gameTime()) >= nextShootTime) {
        Shoot();
        SetNextShootTime();
    }
    teleportCycle();
}

void TeleporterEnemy::GenerateNextTeleportTimeTwo() {
    teleportInterval = firstWarningDelay;
    nextTeleportTime = float(gameTime()) + firstWarningDelay;
}

void TeleporterEnemy::SetNextShootTime() {
    // Counts from now rather than from the missed due time, so hidden time never builds up a burst
    // of shots.
    nextShootTime = float(gameTime()) + random().range(shootTimeMin, shootTimeMax);
}

void TeleporterEnemy::Shoot() { fireTimedShot(*this, bulletTemplate, firePoint, shootParticle); }

glm::vec3 TeleporterEnemy::landing(bool upper) {
    const float x = upper ? random().range(-0.8f, teleportRangeX) : random().range(-teleportRangeX, 0.8f);
    const float y = random().range(-teleportRangeY, teleportRangeY);
    // In the upper area a drawn height of -3 lands at 1 and 5 lands at 3.5; 2 stays as it is.
    return {std::clamp(x, -teleportRangeX, teleportRangeX),
            upper ? std::clamp(y, 1.0f, 3.5f) : std::clamp(y, -2.5f, 0.0f), 0.0f};
}

}  // namespace iw
