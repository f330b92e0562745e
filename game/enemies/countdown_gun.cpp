/*
 * Counts down in the frame tick and hands control to the derived gun's volley, which creates its
 * shots through fireFrom.
 */
#include "game/enemies/countdown_gun.h"

#include <string>

namespace iw {

void CountdownGun::onCreate() {
    shootSpeedTime = shootSpeed;
    armed();
}

void CountdownGun::frameTick() {
    // Both tests are strict: at exactly 0 the gun waits another tick, and a gate point at exactly
    // -3 holds fire.
    if (shootSpeedTime < 0.0f && gatePoint().transform.position().y > fireGate) {
        volley();
        shootSpeedTime = shootSpeed;
    } else {
        shootSpeedTime -= deltaTime();
    }
}

Entity& CountdownGun::fireFrom(const TemplateRef& bullet, const Handle<Entity>& firePoint, float lifetime) {
    if (!bullet) throw MissingReference(typeName() + " bullet template");
    const Transform& at = firePoint->transform;
    Entity& shot = spawn(*bullet, at.position(), at.rotation());
    destroy(shot, lifetime);
    if (shootParticle) spawn(*shootParticle, at.position());
    return shot;
}

}  // namespace iw
