/*
 * Scales the turn by frame time, so frame rate does not change its speed.
 */
#include "game/presentation/rotate_sky.h"

namespace iw {

void RotateSky::frameTick() { transform().rotate({rotationSpeed * deltaTime(), 0, 0}, Space::Self); }

}  // namespace iw
