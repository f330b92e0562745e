#include "game/player/health_up.h"

namespace iw {

void HealthUp::Apply(Entity&) {}

}  // namespace iw
