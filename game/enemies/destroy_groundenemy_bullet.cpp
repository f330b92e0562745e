/*
 * Passes each contact to bulletHit and destroys the bullet's own entity when that reports a stop;
 * only "Shield" counts as a blocker.
 */
#include "game/enemies/destroy_groundenemy_bullet.h"

#include "game/enemies/bullet_hit.h"
#include "game/services/audio_manager.h"

namespace iw {

void DestroyGroundenemyBullet::onCreate() { audioManager = sceneAudioManager(world()); }

void DestroyGroundenemyBullet::onContact(Entity& other) {
    if (bulletHit(*this, other, audioManager, impactParticle, shockParticle, {"Shield"})) destroy(entity());
}

}  // namespace iw
