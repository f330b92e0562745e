#include "game/player/player_fire_controller.h"

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "game/player/barrel_rool.h"
#include "game/player/laser_controller.h"

namespace iw {

void PlayerFireController::onCreate() {
    fireWaitSeconds = fireWait;
    shootPowerUp = firstShootPowerUp;
}

void PlayerFireController::frameTick() {
    fireWaitSeconds -= deltaTime();
    missileWaitSeconds -= deltaTime();

    // Below the missile level the timer keeps running down, so the first missile leaves as soon
    // as the level is reached.
    if (missileWaitSeconds <= 0.0f && shootPowerUp >= kMissileLevel) {
        const glm::vec3 nose = firePoint->transform.position();
        SpawnAt(missile, "missile", nose, glm::quat(1, 0, 0, 0));
        SpawnAt(impactParticle, "impactParticle", nose, glm::quat(1, 0, 0, 0));
        missileWait = kMissilePeriod;
        missileWaitSeconds = kMissilePeriod;
    }

    // Any overshoot below 0 is dropped: no catch-up volleys after a roll.
    if (fireWaitSeconds <= 0.0f && !barrelRool->isBarrelRoll) {
        FireVolley();
        fireWaitSeconds = fireWait;
    }
}

void PlayerFireController::FireVolley() {
    if (shootPowerUp <= 0) return;  // no shots; the timer still restarts
    switch (shootPowerUp) {
        case 1:
            StraightShot(firePoint);
            break;
        case 2:
            StraightShot(firePointTwo);
            StraightShot(firePointThree);
            break;
        case 3:
            StraightShot(firePoint);
            DiagonalShot(45.0f, 2);
            DiagonalShot(135.0f, 1);
            break;
        default:  // 4 and above
            StraightShot(firePointTwo);
            StraightShot(firePointThree);
            DiagonalShot(45.0f, 2);
            DiagonalShot(135.0f, 1);
            break;
    }
    fireWait = kVolleyPeriod;
}

void PlayerFireController::StraightShot(const Handle<Entity>& point) {
    const glm::vec3 at = point->transform.position();
    Entity& shot = SpawnAt(regularFire, "regularFire", at, glm::quat(1, 0, 0, 0));
    if (auto* laser = shot.get<LaserController>()) laser->placement = 0;
    SpawnAt(impactParticle, "impactParticle", at, glm::quat(1, 0, 0, 0));
}

void PlayerFireController::DiagonalShot(float degrees, int placement) {
    Entity& shot = SpawnAt(regularFire, "regularFire", firePoint->transform.position(), rotationZ(degrees));
    if (auto* laser = shot.get<LaserController>()) laser->placement = placement;
}

Entity& PlayerFireController::SpawnAt(const TemplateRef& templ, const char* what, glm::vec3 position,
                                      glm::quat rotation) {
    // An unset template is a scene error, reported by the hook guard rather than a crash.
    if (!templ) throw MissingReference(std::string("template ") + what);
    return spawn(*templ, position, rotation);
}

}  // namespace iw
