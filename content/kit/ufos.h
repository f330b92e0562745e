#pragma once
// The UFO family: the saucer that slides over the ship, the laser saucer that hops about the
// screen with its beam, and the egg pod that is laid in place, fires and drifts away.

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/template.h"

namespace iw::kit {

struct Ufos {
    TemplateRef saucer;        // UfoFollowPlayerOnX, with a gun under it
    TemplateRef laserSaucer;   // UFOTwoMovement and UFOTwoShootLaser; its muzzle is tagged "LaserFollow"
    TemplateRef egg;           // UFOEggEnemy
};

// The templates capture the three arguments by reference: keep them alive with the scene. The
// laser saucer's beam finds its muzzle by tag, so a scene keeps one laser saucer at a time.
Ufos ufos(const Effects& fx, const PickUps& drops, const Shots& shots);

}  // namespace iw::kit
