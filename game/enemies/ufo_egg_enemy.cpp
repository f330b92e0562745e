/*
 * Runs two independent clocks: shots fall due at an absolute game time, while the departure is a
 * countdown. Neither stops the other.
 */
#include "game/enemies/ufo_egg_enemy.h"

#include "engine/core/random.h"
#include "engine/math/math.h"
#include "game/enemies/timed_shot.h"

namespace iw {

void UFOEggEnemy::onCreate() {
    if (eggLaydParticle) spawn(*eggLaydParticle, firePoint->transform.position());
    SetNextShootTime();
    moveDelayTimer = random().range(moveDelayMin, moveDelayMax);
    // Keeps the enemy's own z, so leaving changes only x and y.
    destructionPosition = {0.0f, -8.0f, transform().position().z};
    moveThurstParticle->setActive(false);
}

void UFOEggEnemy::frameTick() {
    moveDelayTimer -= deltaTime();
    if (gameTime() >= nextShootTime) {
        Shoot();
        SetNextShootTime();
    }
    // The countdown keeps falling below 0, so once leaving starts, each later tick takes another
    // step.
    if (moveDelayTimer <= 0.0f) {
        moveThurstParticle->setActive(true);
        transform().setPosition(
            moveTowards(transform().position(), destructionPosition, destructionMoveSpeed * deltaTime()));
    }
}

void UFOEggEnemy::SetNextShootTime() {
    nextShootTime = float(gameTime()) + random().range(shootDelayMin, shootDelayMax);
}

void UFOEggEnemy::Shoot() { fireTimedShot(*this, bulletTemplate, firePoint, shootParticle); }

}  // namespace iw
