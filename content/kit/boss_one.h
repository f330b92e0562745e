#pragma once
// The first boss: a flying wing with two satellites, waypoints, its guns and its health bar.

#include <string>
#include <vector>

#include "content/kit/effects.h"
#include "engine/core/world.h"

namespace iw {
class BossOneHealth;
class Camera;
}

namespace iw::kit {

struct BossOne {
    Entity* entity = nullptr;
    BossOneHealth* health = nullptr;
};

// What every boss body starts from: the entity `name`, tagged "BossOne", at the top of the screen,
// with its hit circle of `radius`, its `BossOneHealth` (full at `maxHealth`; at its death two
// explosions, `deathShake` and the bomb `blast` low on the screen) and the shield's reaction.
BossOne bossBody(World& world, const std::string& name, float radius, float maxHealth, const Effects& fx,
                 const TemplateRef& blast, CameraShake& cameraShake, const CameraShake::Properties& deathShake);

// `count` waypoints named `prefix`0, `prefix`1, ... over the rectangle from `low` to `low + span`:
// point i stands in column (i * stepX) mod count and row (i * stepY) mod count, so that points next
// to each other in the list lie apart on screen.
std::vector<Handle<Entity>> scatteredPoints(World& world, const std::string& prefix, int count, int stepX, int stepY,
                                            glm::vec2 low, glm::vec2 span);

// Tagged "BossOne", waiting at the top of the screen; the boss trigger brings it on. `fx` must
// outlive the scene (the boss's bullets capture it).
BossOne buildBossOne(World& world, const Effects& fx, const TemplateRef& blast, CameraShake& cameraShake);
// The boss's floating health bar, drawn under it on the canvas.
void bossHealthBar(Entity& boss, Camera& camera);

}  // namespace iw::kit
