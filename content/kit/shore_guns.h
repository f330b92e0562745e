#pragma once
// Shore armour of the layout: the second tank, with twin barrels, and the harbour gun with six.
// Both sit in a layout group that a wake zone switches on (`StartUpGroundenemy`).

#include <string>
#include <vector>

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/entity.h"

namespace iw::kit {

// A tank (`TankTwoShoot`) whose two barrels fire side by side down the screen every `every`
// seconds. Given a `road` (layout entities, in order), it drives that loop (`EnemyMovementTwo`);
// without one it holds its place.
void tankTwo(Entity& group, const std::string& name, glm::vec3 localPosition, const Effects& fx, const PickUps& drops,
             const Shots& shots, float every, std::vector<Handle<Entity>> road = {});

// A harbour gun (`GroundEnemyTwoShooting`): six barrels fanned across the lower screen, all fired
// together every `every` seconds.
void harbourGun(Entity& group, const std::string& name, glm::vec3 localPosition, const Effects& fx,
                const PickUps& drops, const Shots& shots, float every);

}  // namespace iw::kit
