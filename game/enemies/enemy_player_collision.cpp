#include "game/enemies/enemy_player_collision.h"

#include "engine/core/world.h"
#include "game/enemies/enemy_health.h"
#include "game/player/health_manager.h"

namespace iw {

void EnemyPlayerCollision::onContact(Entity& other) {
    if (!other.compareTag("Player")) return;
    // Whether the player really loses a heart (grace period, respawn) is the player's business.
    Handle<HealthManager>(other.get<HealthManager>())->DecreaseHealth(1);
    const glm::vec3 at = transform().position();
    if (impactParticle) spawn(*impactParticle, at);
    if (shockParticle) spawn(*shockParticle, at);
    // Not destroyed here: a ram that kills dies in the health's frame tick, with its reward.
    Handle<EnemyHealth>(get<EnemyHealth>())->health -= selfDamage;
}

}  // namespace iw
