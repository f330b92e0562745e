#pragma once
// The first boss: a flying wing with two satellites, waypoints, its guns and its health bar.

#include <string>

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

// Tagged "BossOne", waiting at the top of the screen; the boss trigger brings it on. `fx` must
// outlive the scene (the boss's bullets capture it).
BossOne buildBossOne(World& world, const Effects& fx, const TemplateRef& blast, CameraShake& cameraShake);
// What every boss body carries: the tag "BossOne", a trigger circle of `radius`, its BossOneHealth
// of `maxHealth` with the death's explosions, blast (at "<name>BombPoint", below the ship) and
// shake, and the shield's reaction. The entity is created active at `at`.
BossOneHealth& bossBody(World& world, const std::string& name, glm::vec3 at, float radius, float maxHealth,
                        const Effects& fx, const TemplateRef& blast, CameraShake& cameraShake);
// The boss's floating health bar, drawn under it on the canvas.
void bossHealthBar(Entity& boss, Camera& camera);

}  // namespace iw::kit
