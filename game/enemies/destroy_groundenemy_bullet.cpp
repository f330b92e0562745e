#include "game/enemies/destroy_groundenemy_bullet.h"

#include "game/player/health_manager.h"
#include "game/services/audio_manager.h"

namespace iw {

void DestroyGroundenemyBullet::onCreate() { audioManager = sceneAudioManager(world()); }

void DestroyGroundenemyBullet::onContact(Entity& other) {
    const glm::vec3 at = transform().position();
    if (other.compareTag("Player")) {
        Handle<HealthManager>(other.get<HealthManager>())->DecreaseHealth(1);
        if (impactParticle) spawn(*impactParticle, at);
        if (shockParticle) spawn(*shockParticle, at);
        destroy(entity());
    }
    if (other.compareTag("Shield")) {
        audioManager->Play("ShieldHit");
        if (impactParticle) spawn(*impactParticle, at);
        destroy(entity());
    }
}

}  // namespace iw
