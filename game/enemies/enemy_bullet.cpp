#include "game/enemies/enemy_bullet.h"

#include "game/player/health_manager.h"
#include "game/services/audio_manager.h"

namespace iw {

void EnemyBullet::onCreate() { audioManager = sceneAudioManager(world()); }

void EnemyBullet::frameTick() { transform().translate({0.0f, speed * deltaTime(), 0.0f}); }

void EnemyBullet::onContact(Entity& other) {
    const glm::vec3 at = transform().position();
    if (other.compareTag("Player")) {
        Handle<HealthManager>(other.get<HealthManager>())->DecreaseHealth(1);
        if (impactParticle) spawn(*impactParticle, at);
        if (shockParticle) spawn(*shockParticle, at);
        destroy(entity());
    }
    // The armoured turrets of the turret boss stop a bullet the way the shield does.
    if (other.compareTag("Shield") || other.compareTag("BossThreeTourete")) {
        audioManager->Play("ShieldHit");
        if (impactParticle) spawn(*impactParticle, at);
        destroy(entity());
    }
}

}  // namespace iw
