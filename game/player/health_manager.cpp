#include "game/player/health_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/services/audio_manager.h"

namespace iw {

namespace {

// Bottom centre of the play area, where every landed hit puts the ship back.
constexpr float kStartX = 0.0f;
constexpr float kStartY = -3.4f;

constexpr float kGracePeriod = 0.2f;       // immune to further hits
constexpr float kRespawnTime = 0.5f;       // no movement input
constexpr float kRespawnEffectTime = 2.0f;
constexpr float kNoticeTime = 0.7f;
constexpr float kDeathDelay = 1.0f;        // the chain of explosions before the ship goes off

// An unset template is a scene error like any other missing reference.
const Template& need(const TemplateRef& templ) {
    if (!templ) throw MissingReference("Template");
    return *templ;
}

// The scene's camera shake; a scene without one skips the shake and nothing else.
void shake(World& world, const CameraShake::Properties& properties) {
    if (CameraShake* camera = world.findObject<CameraShake>()) camera->StartShake(properties);
}

}  // namespace

void HealthManager::onCreate() {
    audioManager = sceneAudioManager(world());
    respawnParticle->setActive(false);
    smoke->setActive(false);
    lifePlus->setActive(false);
    starUpPlus->setActive(false);
    bombUpPlus->setActive(false);
    shotUpPlus->setActive(false);
    lastLife->setActive(false);
    playerDead = false;
}

void HealthManager::DecreaseHealth(int amnt) {
    if (currentHealth > minHealth && !isHit) {
        isHit = true;
        if (audioManager) audioManager->Play("PlayerHit");
        currentHealth -= amnt;
        player->transform.setPosition({kStartX, kStartY, 0.0f});
        // Read after the move: the ship carries this component, so the effects appear at the start.
        const glm::vec3 here = transform().position();
        spawn(need(impactParticleTwo), here);
        respawnParticle->setActive(true);
        spawn(need(respawnParticleTwo), here);
        shake(world(), testPropertiesTwo);
        respawning = true;
        start(endGracePeriod());
        start(endRespawning());
        start(hideRespawnParticle());
    }
    // An ignored hit still clamps and still flashes the last-life notice at one heart.
    clampHealth();
    if (currentHealth == 1) {
        smoke->setActive(true);
        lastLife->setActive(true);
        start(hideNotice(lastLife));
    } else if (currentHealth > 1) {
        smoke->setActive(false);
    }
}

void HealthManager::IncreaseHealth(int amnt) {
    lifePlus->setActive(true);
    start(hideNotice(lifePlus));
    if (currentHealth < maxHealth) currentHealth += amnt;
    clampHealth();
    if (currentHealth > 1) smoke->setActive(false);
}

void HealthManager::frameTick() {
    if (currentHealth <= 0) {
        // Repeats every frame until die() switches the ship off: a second of explosions and shaking.
        spawn(need(impactParticle), transform().position());
        shake(world(), testProperties);
        scrolling->scrollSpeed = 0.0f;
        start(die());
    } else {
        scrolling->scrollSpeed = 1.0f;
        if (currentHealth > 1) smoke->setActive(false);
    }
    for (auto& heart : hearts) heart->sprite = emptyHeart;
    const int full = std::min<int>(std::max(currentHealth, 0), int(hearts.size()));
    for (int i = 0; i < full; ++i) hearts[i]->sprite = fullHeart;
}

void HealthManager::onContact(Entity& other) {
    if (other.compareTag("BombUp")) {
        bombUpPlus->setActive(true);
        start(hideNotice(bombUpPlus));
    }
    if (other.compareTag("ShotUp")) {
        shotUpPlus->setActive(true);
        start(hideNotice(shotUpPlus));
    }
    if (other.compareTag("StarUp")) {
        starUpPlus->setActive(true);
        start(hideNotice(starUpPlus));
    }
}

void HealthManager::clampHealth() { currentHealth = std::max(minHealth, std::min(currentHealth, maxHealth)); }

Sequence HealthManager::endGracePeriod() {
    co_await wait(kGracePeriod);
    isHit = false;
}

Sequence HealthManager::endRespawning() {
    co_await wait(kRespawnTime);
    respawning = false;
}

Sequence HealthManager::hideRespawnParticle() {
    co_await wait(kRespawnEffectTime);
    respawnParticle->setActive(false);
}

Sequence HealthManager::hideNotice(Handle<Entity> notice) {
    co_await wait(kNoticeTime);
    notice->setActive(false);
}

Sequence HealthManager::die() {
    co_await wait(kDeathDelay);
    playerDead = true;
    // The ship carries this component: switching it off ends this and every other running sequence.
    playerObj->setActive(false);
}

}  // namespace iw
