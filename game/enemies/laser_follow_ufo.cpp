/*
 * Copies the tagged muzzle's position on each frame tick, leaving the beam's rotation alone.
 */
#include "game/enemies/laser_follow_ufo.h"

namespace iw {

void LaserFollowUFO::frameTick() {
    Entity* muzzle = findTagged("LaserFollow");
    if (!muzzle) return;
    firePoint = muzzle;
    transform().setPosition(muzzle->transform.position());
}

}  // namespace iw
