/*
 * Polls the boss's shared health record each frame and removes its own entity at 0 or below.
 */
#include "game/bosses/destroy_satelite.h"

#include "game/bosses/boss_one_health.h"

namespace iw {

void DestroySatelite::frameTick() {
    if (bossHealth->health <= 0.0f) destroy(entity());
}

}  // namespace iw
