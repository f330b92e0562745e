#include "game/player/bomb_up.h"

namespace iw {

void BombUp::Apply(Entity&) {}

}  // namespace iw
