#include "game/player/player_missile.h"

#include "engine/physics/rigidbody2d.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/enemy_health.h"
#include "game/mission/boss_trigger.h"
#include "game/services/audio_manager.h"

namespace iw {

void PlayerMissile::onCreate() {
    // Shadows are hidden once the boss phase has begun; without a boss trigger the shadow stays
    // as the template has it.
    if (Entity* trigger = findTagged("BossTrigger")) {
        bossTrigger = trigger->get<BossTrigger>();
        missileShadow->setActive(!bossTrigger->bossIsTrigeredShadow);
    }
}

void PlayerMissile::onStart() {
    audioManager = sceneAudioManager(world());
    if (!audioManager) return;
    // During the boss approach the launch is silenced rather than heard.
    if (bossTrigger && bossTrigger->bossIsTrigered)
        audioManager->StopPlaying("PlayerMissile");
    else
        audioManager->Play("PlayerMissile");
}

void PlayerMissile::physicsTick() {
    if (Entity* boss = findTagged("BossOne")) {
        targetTwo = boss;
        steerAt(*boss);
    }
    rb->setVelocity(glm::vec2(transform().up()) * speed);
    // An enemy, when there is one, overrides the boss: whichever the tag lookup returns first.
    if (Entity* enemy = findTagged("Enemy")) {
        target = enemy;
        steerAt(*enemy);
    }
    rb->setVelocity(glm::vec2(transform().up()) * speed);
    lifetime -= fixedDeltaTime();
    if (lifetime <= 0.0f) {
        if (impactParticle) spawn(*impactParticle, transform().position());
        destroy(entity());
    }
}

// Turns at rotateSpeed times the sine of the angle off the target. Without a target nothing sets
// the angular velocity, so a missile that lost its target keeps circling at its last rate.
void PlayerMissile::steerAt(const Entity& aim) {
    glm::vec2 d = glm::vec2(aim.transform.position() - transform().position());
    const float length = glm::length(d);
    d = length < 1e-5f ? glm::vec2(0.0f) : d / length;
    const glm::vec3 u = transform().up();
    rb->setAngularVelocity(-rotateSpeed * (d.x * u.y - d.y * u.x));
}

void PlayerMissile::explode() {
    if (audioManager) audioManager->Play("PlayerMissileHit");
    if (impactParticle) spawn(*impactParticle, transform().position());
}

void PlayerMissile::onContact(Entity& other) {
    if (other.compareTag("Enemy")) {
        explode();
        Handle<EnemyHealth>(other.get<EnemyHealth>())->TakeDamage(damage);
        destroy(entity());
    }
    if (other.compareTag("BossOne")) {
        explode();
        Handle<BossOneHealth>(other.get<BossOneHealth>())->TakeDamage(bossDamage);
        destroy(entity());
    }
    if (other.compareTag("AsteroidBig")) {
        explode();
        Handle<BigAsteroidHealth>(other.get<BigAsteroidHealth>())->TakeDamage(damage);
        destroy(entity());
    }
}

}  // namespace iw
