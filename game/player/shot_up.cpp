#include "game/player/shot_up.h"

namespace iw {

void ShotUp::Apply(Entity&) {}

}  // namespace iw
