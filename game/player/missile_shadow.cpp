/*
 * Adds a world-space offset each frame, so the missile's turning never swings the shadow.
 */
#include "game/player/missile_shadow.h"

namespace iw {

void MissileShadow::frameTick() { transform().setPosition(target->transform.position() + offset); }

}  // namespace iw
