#include "game/enemies/ground_enemy_bullet.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/math/math.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/health_manager.h"
#include "game/services/audio_manager.h"

namespace iw {

void GroundEnemyBullet::onCreate() {
    // Fired while the ship is down (dead or respawning): the bullet just waits out its lifetime.
    Entity* ship = findTagged("Player");
    if (!ship) return;
    audioManager = sceneAudioManager(world());
    rb = get<Rigidbody2D>();
    player = ship;
    healthManager = ship->get<HealthManager>();

    const glm::vec2 d = glm::vec2(ship->transform.position() - transform().position());
    const float length = glm::length(d);
    rb->setVelocity(length > 0.00001f ? d / length * force : glm::vec2(0.0f));
    // Aimed once, at where the ship is now; the +90 turns the bullet's own up axis along its flight.
    transform().setRotation(rotationZ(glm::degrees(std::atan2(-d.y, -d.x)) + 90.0f));
}

void GroundEnemyBullet::frameTick() {
    lifetime -= deltaTime();
    if (lifetime <= 0.0f) destroy(entity());
}

}  // namespace iw
