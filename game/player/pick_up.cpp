#include "game/player/pick_up.h"

namespace iw {

void PickUp::onCreate() {}

void PickUp::onContact(Entity& other) {
    if (!other.compareTag("Player")) return;
    Apply(other);
    if (const TemplateRef& sparkle = Particle()) spawn(*sparkle, transform().position());
    destroy(entity());
}

}  // namespace iw
