#include "game/enemies/enemy_bullet.h"

#include "game/enemies/bullet_hit.h"
#include "game/services/audio_manager.h"

namespace iw {

void EnemyBullet::onCreate() { audioManager = sceneAudioManager(world()); }

void EnemyBullet::frameTick() { transform().translate({0.0f, speed * deltaTime(), 0.0f}); }

void EnemyBullet::onContact(Entity& other) {
    // The armoured turrets of the turret boss stop a bullet the way the shield does.
    if (bulletHit(*this, other, audioManager, impactParticle, shockParticle, {"Shield", "BossThreeTourete"}))
        destroy(entity());
}

}  // namespace iw
