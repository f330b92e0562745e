#include "game/bosses/boss_one_health.h"

#include "engine/core/world.h"
#include "game/bosses/floating_health_bar.h"
#include "game/mission/score_manager.h"
#include "game/player/health_manager.h"
#include "game/presentation/hit_flash.h"
#include "game/services/audio_manager.h"

namespace iw {

void BossOneHealth::onCreate() {
    // An inactive boss (approach sequence, boss rush) runs this at its first activation, so it
    // enters at full health.
    audioManager = sceneAudioManager(world());
    bossIsDead = false;
    scoreManager = world().findObject<ScoreManager>();
    randomScore = random().range(50, 71);
    health = maxHealth;
    healthBar = entity().getInChildren<FloatingHealthBar>();
    healthBar->UpdateHealthBar(health, maxHealth);
}

void BossOneHealth::TakeDamage(int damageToTake) {
    // The bar is moved before the hit lands, so it always shows the health one hit behind.
    if (healthBar) healthBar->UpdateHealthBar(health, maxHealth);
    health -= float(damageToTake);
    FlashHit(entity());
}

void BossOneHealth::frameTick() {
    if (health <= 0.0f) Die();
}

void BossOneHealth::Die() {
    if (audioManager) audioManager->Play("BossDead");
    const glm::vec3 at = transform().position();
    if (impactParticle) spawn(*impactParticle, at);
    if (impactParticleTwo) spawn(*impactParticleTwo, at);
    if (regularBomb && firePoint) spawn(*regularBomb, firePoint->transform.position());
    if (CameraShake* shake = world().findObject<CameraShake>()) shake->StartShake(testProperties);
    bossIsDead = true;
    if (scoreManager) scoreManager->AddScore(randomScore);
    // Removed at the end of this frame, with its children (the bar among them); no second death.
    destroy(entity());
}

void BossOneHealth::onContact(Entity& other) {
    if (!other.compareTag("Player")) return;
    Handle<HealthManager>(other.get<HealthManager>())->DecreaseHealth(1);
    TakeDamage(rammingDamage);
}

}  // namespace iw
