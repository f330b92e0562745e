#include "game/enemies/enemy_health_base.h"

#include "engine/core/world.h"
#include "game/mission/score_manager.h"
#include "game/presentation/hit_flash.h"
#include "game/services/audio_manager.h"

namespace iw {

namespace {

// Effects and pick-ups a template does not assign are simply not created.
void spawnIfSet(Component& self, const TemplateRef& templ, glm::vec3 at) {
    if (templ) self.spawn(*templ, at);
}

bool isOneOf(int n, std::initializer_list<int> set) {
    for (int m : set)
        if (n == m) return true;
    return false;
}

}  // namespace

void EnemyHealthBase::TakeDamage(int damageToTake) {
    health -= damageToTake;
    FlashHit(entity());
}

void EnemyHealthBase::onCreate() {
    // Both are drawn once, here, in this order; a death never draws again.
    randomNumber = random().range(0, powerUpBroj);
    randomScore = random().range(3, 8);
    scoreManager = world().findObject<ScoreManager>();
    audioManager = sceneAudioManager(world());
}

void EnemyHealthBase::frameTick() {
    if (health > 0) return;
    if (audioManager) audioManager->Play("EnemyExplode");
    DropPowerUp();
    if (scoreManager) scoreManager->AddScore(randomScore);
    const glm::vec3 at = transform().position();
    spawnIfSet(*this, impactParticle, at);
    BreakApart();
    destroy(entity());
}

void EnemyHealthBase::DropPowerUp() {
    // Looked up now, not at creation: an enemy that died earlier this frame may have dropped one.
    healthUpPlus = findTagged("HeartUp");
    shotUpPlus = findTagged("ShotUp");
    bombUpPlus = findTagged("BombUp");
    starUpPlus = findTagged("StarUp");

    const glm::vec3 at = transform().position();
    // The sets are disjoint, so at most one kind drops; a kind already on the field is not
    // replaced by another.
    if (isOneOf(randomNumber, {7, 13})) {
        if (!healthUpPlus) spawnIfSet(*this, healthUp, at);
    } else if (isOneOf(randomNumber, {3, 5, 17})) {
        if (!shotUpPlus) spawnIfSet(*this, shotUp, at);
    } else if (randomNumber == 19) {
        if (!bombUpPlus) spawnIfSet(*this, bombUp, at);
    } else if (isOneOf(randomNumber, {1, 6, 12, 18, 22})) {
        if (!starUpPlus) spawnIfSet(*this, starUp, at);
    }
}

}  // namespace iw
