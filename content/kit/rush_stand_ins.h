#pragma once
// Small stand-ins for bosses of the rush whose own builders are not in the kit yet: each built on
// the same boss components as the boss it stands for, created switched off for a link to bring on.

#include "content/kit/effects.h"
#include "content/kit/shots.h"
#include "engine/core/world.h"

namespace iw {
class BossOneHealth;
}

namespace iw::kit {

struct RushBoss {
    Entity* entity = nullptr;   // the body tagged "BossOne"
    BossOneHealth* health = nullptr;
};

// The second boss's stand-in: a waypoint flight with its twin and heavy gun.
RushBoss standInBossTwo(World& world, const Effects& fx, const TemplateRef& blast, CameraShake& cameraShake);
// The turret boss's stand-in: a core with its gun behind two armoured turrets, one swaying, one travelling.
RushBoss standInBossThree(World& world, const Effects& fx, const TemplateRef& blast, CameraShake& cameraShake);

}  // namespace iw::kit
