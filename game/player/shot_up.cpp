#include "game/player/shot_up.h"

#include "game/player/player_fire_controller.h"

namespace iw {

void ShotUp::Apply(Entity& ship) {
    // No cap: from level 4 on the pattern no longer widens, from 5 on missiles join.
    Handle<PlayerFireController>(ship.get<PlayerFireController>())->shootPowerUp += 1;
}

}  // namespace iw
