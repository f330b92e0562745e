#include "game/enemies/enemy_out_of_bounds.h"

#include "engine/core/world.h"

namespace iw {

void EnemyOutOfBounds::frameTick() {
    // No sound, score, drop or effect: the enemy simply left the battlefield.
    if (transform().position().y < outOfBounds) destroy(entity());
}

}  // namespace iw
