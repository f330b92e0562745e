#pragma once
// Warships: vessels that sail a route of points placed in the scene. The battleship turns its bow
// along its course and fires from two bow guns in turn; the patrol boat keeps its heading and
// fires straight down the screen.

#include <vector>

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/entity.h"
#include "engine/core/template.h"

namespace iw::kit {

// The route of a warship: scene entities whose positions it sails through, in order, then from
// the first again. Points that ride the layout move the route with the sea.
using Route = std::vector<Handle<Entity>>;

// A battleship (`BattleshipMovement`, `BattleshipShoot`), about 2 units long, sailing `route`.
// The templates capture `fx`, `drops` and `shots` by reference: keep them alive with the scene.
TemplateRef battleship(const Effects& fx, const PickUps& drops, const Shots& shots, Route route);
// The same hull placed as a child of `parent` (a layout group) rather than spawned.
Entity& placeBattleship(Entity& parent, const std::string& name, glm::vec3 localPosition, const Effects& fx,
                        const PickUps& drops, const Shots& shots, Route route);

// A small patrol boat (`EnemyMovementTwo`) sailing `route`, its one gun firing down the screen.
TemplateRef patrolBoat(const Effects& fx, const PickUps& drops, const Shots& shots, Route route);

}  // namespace iw::kit
