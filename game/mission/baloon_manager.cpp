#include "game/mission/baloon_manager.h"

#include "engine/core/world.h"
#include "engine/render/sprite_animator.h"
#include "game/presentation/bg_scroll.h"
#include "game/services/audio_manager.h"

namespace iw {

void BaloonManager::onCreate() {
    balloonHealth = givenBaloonHealth;
    Handle<Entity> backgroundEntity = findTagged("Background");
    bgScroll = backgroundEntity->get<BGScroll>();
    audioManager = sceneAudioManager(world());
    baloonHitIMG = findTagged("BaloonHitIMG");
    anim = baloonHitIMG->get<SpriteAnimator>();
    player = findTagged("Player");
}

void BaloonManager::onContact(Entity& other) {
    // Each tag test stands alone.
    if (other.compareTag("Player")) {
        // The run is lost: the hit panel's animation offers the way on.
        anim->setEnabled(true);
        if (audioManager) audioManager->Play("Balloon");
        bgScroll->scrollSpeed = 0.0f;
        if (impactParticle) spawn(*impactParticle, transform().position());
        player->setActive(false);
        destroy(entity());
    }
    if (other.compareTag("Bomb")) balloonHealth -= 1;
    if (other.compareTag("PlayerBullet")) balloonHealth -= 1;
}

void BaloonManager::frameTick() {
    if (balloonHealth <= 0) Burst();
}

void BaloonManager::Burst() {
    if (audioManager) audioManager->Play("Balloon");
    // The burst effect is decoration: a balloon without one still bursts.
    if (impactParticle) spawn(*impactParticle, transform().position());
    destroy(entity());
}

}  // namespace iw
