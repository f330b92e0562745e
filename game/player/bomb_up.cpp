#include "game/player/bomb_up.h"

#include "game/player/bomb.h"

namespace iw {

void BombUp::Apply(Entity& ship) {
    // May go to 4 for a moment; the bomb cuts the stock back to 3 on its next frame tick.
    Handle<Bomb>(ship.get<Bomb>())->bombCount += 1;
}

}  // namespace iw
