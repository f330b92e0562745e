/*
 * Overwrites the ship's position once, at creation, with the fixed start point.
 */
#include "game/player/olayer_start_position.h"

namespace iw {

void OlayerStartPosition::onCreate() {
    player->transform.setPosition(kStartPosition);
}

}  // namespace iw
