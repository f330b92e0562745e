#include "game/enemies/round_bullet.h"

#include "game/enemies/bullet_hit.h"
#include "game/services/audio_manager.h"

namespace iw {

RoundBullet::RoundBullet() { defineOperation("Destroy", [this] { Destroy(); }); }

void RoundBullet::SetMoveDirection(glm::vec2 direction) { moveDirection = direction; }

void RoundBullet::Destroy() { entity().setActive(false); }

void RoundBullet::onCreate() {
    moveSpeed = 7.0f;
    audioManager = sceneAudioManager(world());
}

// Every flight gets its own 5 s: a bullet returned early and handed out again starts afresh.
void RoundBullet::onEnable() { invoke("Destroy", flightTime); }

void RoundBullet::onDisable() { cancelInvoke("Destroy"); }

void RoundBullet::frameTick() {
    transform().translate(glm::vec3(moveDirection * moveSpeed * deltaTime(), 0.0f));
}

void RoundBullet::onContact(Entity& other) {
    if (bulletHit(*this, other, audioManager, impactParticle, shockParticle, {"Shield"})) Destroy();
    if (other.compareTag("Bomb")) Destroy();
}

}  // namespace iw
