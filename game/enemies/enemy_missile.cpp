#include "game/enemies/enemy_missile.h"

#include "engine/physics/rigidbody2d.h"
#include "game/mission/boss_trigger.h"
#include "game/player/health_manager.h"
#include "game/services/audio_manager.h"

namespace iw {

void EnemyMissile::onCreate() {
    // Shadows are hidden once the boss phase has begun; a scene without a boss trigger keeps the
    // shadow as the template has it.
    if (Entity* trigger = findTagged("BossTrigger")) {
        bossTrigger = trigger->get<BossTrigger>();
        missileShadow->setActive(!bossTrigger->bossIsTrigeredShadow);
    }
    audioManager = sceneAudioManager(world());
}

void EnemyMissile::physicsTick() {
    // Without a player the angular velocity is left alone: the missile keeps its last turn rate.
    if (Entity* player = findTagged("Player")) {
        target = player;
        glm::vec2 dir = glm::vec2(player->transform.position() - transform().position());
        const float length = glm::length(dir);
        dir = length > 0.00001f ? dir / length : glm::vec2(0.0f);
        const glm::vec3 u = transform().up();
        // rotateSpeed times the sine of the angle off the player: none dead ahead or dead astern.
        rb->setAngularVelocity(-rotateSpeed * (dir.x * u.y - dir.y * u.x));
    }
    rb->setVelocity(glm::vec2(transform().up()) * speed);
    lifetime -= fixedDeltaTime();
    if (lifetime <= 0.0f) {
        if (impactParticle) spawn(*impactParticle, transform().position());
        destroy(entity());
    }
}

void EnemyMissile::onContact(Entity& other) {
    const glm::vec3 at = transform().position();
    if (other.compareTag("Player")) {
        if (impactParticle) spawn(*impactParticle, at);
        if (shockParticle) spawn(*shockParticle, at);
        Handle<HealthManager>(other.get<HealthManager>())->DecreaseHealth(1);
        destroy(entity());
    }
    if (other.compareTag("Shield") || other.compareTag("Bomb")) {
        if (audioManager) audioManager->Play("EnemyExplode");
        if (impactParticle) spawn(*impactParticle, at);
        destroy(entity());
    }
    // A shot of the player's gun and the missile take each other out.
    if (other.compareTag("PlayerBullet")) {
        if (audioManager) audioManager->Play("EnemyExplode");
        if (impactParticle) spawn(*impactParticle, at);
        destroy(other);
        destroy(entity());
    }
}

}  // namespace iw
