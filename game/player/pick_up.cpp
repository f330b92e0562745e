#include "game/player/pick_up.h"

#include "game/services/audio_manager.h"

namespace iw {

void PickUp::onCreate() {
    audioManager = sceneAudioManager(world());
}

void PickUp::onContact(Entity& other) {
    if (!other.compareTag("Player")) return;
    if (audioManager) audioManager->Play(sound);
    Apply(other);
    // The sparkle is decoration: a pick-up without one is still taken.
    if (const TemplateRef& sparkle = Particle()) spawn(*sparkle, transform().position());
    destroy(entity());
}

}  // namespace iw
