/*
 * Spawns a bullet and its flash at the muzzle and schedules the bullet's removal.
 */
#include "game/enemies/timed_shot.h"

namespace iw {

Entity* fireTimedShot(Component& shooter, const TemplateRef& bullet, const Handle<Entity>& firePoint,
                      const TemplateRef& muzzleFlash) {
    const Transform& muzzle = firePoint->transform;
    Entity* shot = nullptr;
    if (bullet) shot = &shooter.spawn(*bullet, muzzle.position(), muzzle.rotation());
    if (muzzleFlash) shooter.spawn(*muzzleFlash, muzzle.position());
    // Without a bullet template the flash still shows, but nothing is scheduled for removal.
    if (shot) shooter.destroy(*shot, timedShotLifetime);
    return shot;
}

}  // namespace iw
