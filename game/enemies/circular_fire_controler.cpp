#include "game/enemies/circular_fire_controler.h"

#include "engine/physics/collider2d.h"
#include "game/enemies/circular_fire_patern_two.h"
#include "game/enemies/enemy_health.h"

namespace iw {

void CircularFireControler::onCreate() {
    hitArea = get<CircleCollider2D>();
    circularTwo->setEnabled(false);
    hitArea->setRadius(ringRadius);
    shadowOne->setActive(true);
}

// Repeated on every tick after the switch; each step is harmless the second time.
void CircularFireControler::frameTick() {
    if (enemyHealth->health >= firstRingDestroyed) return;
    outerCircle->setActive(false);
    circularTwo->setEnabled(true);
    shadowOne->setActive(false);
    hitArea->setRadius(coreRadius);
}

}  // namespace iw
