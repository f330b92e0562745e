/*
 * One countdown drives both the shot and the glow: it is filled at creation, drained by frame time
 * and refilled after firing.
 */
#include "game/enemies/invader_gun.h"

namespace iw {

void InvaderGun::onCreate() {
    shootSpeed = interval();
    shootSpeedTime = float(shootSpeed);
    laserParticle->setActive(false);
}

void InvaderGun::frameTick() {
    // The tick that crosses zero only counts; the next one fires, and the refill drops the
    // overshoot, so gaps run slightly over shootSpeed.
    if (shootSpeedTime < 0.0f) {
        if (!laserTemplate) throw MissingReference(typeName() + ".laserTemplate");
        const Transform& at = firePoint->transform;
        destroy(spawn(*laserTemplate, at.position(), at.rotation()), laserLifetime);
        shootSpeedTime = float(shootSpeed);
    } else {
        shootSpeedTime -= deltaTime();
    }
    laserParticle->setActive(shootSpeedTime < glowTime);
}

}  // namespace iw
