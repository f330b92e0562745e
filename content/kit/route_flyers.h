#pragma once
// Route flyers: the Bézier routes of a scene, and fighters that fly a chain of them (`BezzierFollow`).

#include <array>
#include <string>
#include <vector>

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "engine/core/world.h"

namespace iw::kit {

// A route entity of the scene: a `Route` whose four control points P0..P3 are its first four
// children, placed at `points` (world coordinates). Route followers read the children.
Entity& route(World& world, const std::string& name, const std::array<glm::vec2, 4>& points);

// How a route flyer flies: its chain of routes and its parameter speeds above and below a height.
struct RouteFlight {
    std::vector<Handle<Entity>> routes;
    float speedOne = 0.3f;   // parameter units per second above `yPosition`
    float speedTwo = 0.3f;   // parameter units per second below it
    float yPosition = 0.0f;  // world height of the speed change
};

// A swept-wing raider flying `flight`, firing `bullet` down the screen every `every` seconds (no gun
// when `bullet` is null), drawn as the sprites `spriteId`, `spriteId`_wing and `spriteId`_tip.
// Captures `fx` and `drops` by reference: keep them alive with the scene.
TemplateRef routeFlyer(const std::string& name, const RouteFlight& flight, glm::vec4 color,
                       const std::string& spriteId, int health, const Effects& fx, const PickUps& drops,
                       const TemplateRef& bullet, float every);

}  // namespace iw::kit
