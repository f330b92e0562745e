#pragma once
// The shot of the hunters and teleporters that fire on their own clock: the bullet at the fire point
// with its rotation, the muzzle flash there unrotated, and the bullet's removal a few seconds later
// unless a contact removed it first.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

// How long such a bullet lives, seconds.
inline constexpr float timedShotLifetime = 3.0f;

// Returns the bullet, or nullptr when the scene gave no bullet template.
Entity* fireTimedShot(Component& shooter, const TemplateRef& bullet, const Handle<Entity>& firePoint,
                      const TemplateRef& muzzleFlash);

}  // namespace iw
