#pragma once
// The turret boss: a mothership whose core takes the damage, guarded by armoured turrets that
// shots cannot pierce: one sways in front of the core, two travel down the flanks and back.

#include "content/kit/effects.h"
#include "content/kit/shots.h"
#include "engine/core/world.h"

namespace iw {
class BossOneHealth;
class Camera;
}  // namespace iw

namespace iw::kit {

struct BossThree {
    Entity* entity = nullptr;  // the body, tagged "BossOne"; the turrets are its children
    BossOneHealth* health = nullptr;
};

// Builds the turret boss into `world` at `position` (the body's centre; the turrets' paths are
// laid out around it, so keep it near the top of the view, about (0, 3.3)): the body with its
// health, health bar and twin gun, the swaying turret with an aimed gun before the core, the two flank
// turrets with fan guns travelling between their waypoints, all removed with the body. `active`
// false creates it inactive, for a boss trigger or a boss-rush link to bring on (its creation runs
// then, with full health). The bar is drawn through `camera`. `fx` and `shots` must outlive the
// scene (the guns' templates capture them).
BossThree buildBossThree(World& world, const Effects& fx, const Shots& shots, const TemplateRef& blast,
                         CameraShake& cameraShake, Camera& camera, glm::vec3 position = {0.0f, 3.3f, 0.0f},
                         bool active = false);

}  // namespace iw::kit
