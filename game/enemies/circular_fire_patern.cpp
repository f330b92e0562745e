/*
 * Polls the watched health every frame tick: 6 keeps firing, 5 cancels "Fire".
 */
#include "game/enemies/circular_fire_patern.h"

#include "game/enemies/enemy_health.h"

namespace iw {

void CircularFirePatern::frameTick() {
    if (enemyHealth->health < stopBelowHealth) cancelInvoke("Fire");
}

}  // namespace iw
