/*
 * Swaps two effects: the second shows from creation, the first once an entity tagged Player makes
 * contact, and nothing here swaps them back.
 */
#include "game/presentation/sandstorm_trigger.h"

namespace iw {

void SandstormTrigger::onCreate() {
    sandStormParticle->setActive(false);
    sandStormParticleTwo->setActive(true);
}

void SandstormTrigger::onContact(Entity& other) {
    if (!other.compareTag("Player")) return;
    sandStormParticle->setActive(true);
    sandStormParticleTwo->setActive(false);
}

}  // namespace iw
