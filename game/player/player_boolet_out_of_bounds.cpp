/*
 * Destroys its entity once y exceeds the limit; exactly at it, the shot stays.
 */
#include "game/player/player_boolet_out_of_bounds.h"

namespace iw {

void PlayerBooletOutOfBounds::frameTick() {
    if (transform().position().y > outOfBounds) destroy(entity());
}

}  // namespace iw
