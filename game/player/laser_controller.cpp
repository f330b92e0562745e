#include "game/player/laser_controller.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/enemy_health.h"
#include "game/services/audio_manager.h"

namespace iw {

void LaserController::onCreate() {
    audioManager = sceneAudioManager(world());
    myRigidbody = get<Rigidbody2D>();
}

// The gun sets `placement` right after creating the shot, so the direction is read one step later,
// before the shot's first physics step.
void LaserController::onStart() {
    glm::vec2 direction;
    switch (placement) {
        case 0: direction = {0.0f, speed}; break;
        case 1: direction = {speed, speed}; break;
        case 2: direction = {-speed, speed}; break;
        default: return;  // unknown direction: velocity left alone
    }
    const float length = glm::length(direction);
    const glm::vec2 unit = length > 1e-5f ? direction / length : glm::vec2(0.0f);
    myRigidbody->setVelocity(unit * speed);
}

void LaserController::frameTick() {
    lifetime -= deltaTime();
    if (lifetime <= 0.0f) destroy(entity());
}

void LaserController::Impact(const char* sound) {
    if (audioManager) audioManager->Play(sound);
    if (!impactParticle) throw MissingReference("template impactParticle");
    spawn(*impactParticle, transform().position());
}

namespace {

// The target's health component; a target without one is a scene error.
template <class T>
T& healthOf(Entity& target) {
    return *Handle<T>(target.get<T>());
}

}  // namespace

void LaserController::onContact(Entity& other) {
    // Each tag test stands alone; the removal lands at the end of the frame.
    if (other.compareTag("Enemy")) {
        Impact("EnemyHit");
        healthOf<EnemyHealth>(other).TakeDamage(damage);
        destroy(entity());
    }
    if (other.compareTag("AsteroidBig")) {
        Impact("EnemyHit");
        healthOf<BigAsteroidHealth>(other).TakeDamage(damage);
        destroy(entity());
    }
    if (other.compareTag("BossOne")) {
        Impact("EnemyHit");
        healthOf<BossOneHealth>(other).TakeDamage(damage);
        destroy(entity());
    }
    if (other.compareTag("Baloon")) {
        Impact("EnemyHit");  // the balloon counts its own hits
        destroy(entity());
    }
    if (other.compareTag("BossThreeTourete")) {
        Impact("ShieldHit");  // armour: no damage
        destroy(entity());
    }
}

}  // namespace iw
