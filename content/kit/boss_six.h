#pragma once
// The citadel's warden, zone Six's boss: the first boss's frame in steel and warning red, with
// more health and more guns: an aimed turret from the start, quicker satellites, and a spiral of
// round bullets once the second satellite joins.

#include "content/kit/effects.h"
#include "content/kit/shots.h"
#include "engine/core/world.h"

namespace iw {
class BossOneHealth;
class Camera;
}

namespace iw::kit {

struct BossSix {
    Entity* entity = nullptr;        // tagged "BossOne", at the top of the screen
    BossOneHealth* health = nullptr;
};

// Creates the warden into `world` with its floating health bar under `camera`. With `active` false
// it is left switched off until something activates it (a boss trigger switches its boss off at
// creation and on for the fight either way; a boss-rush link needs it off until its turn). Its
// spiral draws round bullets from the scene's `BulletPool`, which the scene must hold. `fx` and
// `shots` must outlive the scene (the boss's bullets capture them).
BossSix buildBossSix(World& world, const Effects& fx, const Shots& shots, const TemplateRef& blast,
                     CameraShake& cameraShake, Camera& camera, bool active = true);

}  // namespace iw::kit
