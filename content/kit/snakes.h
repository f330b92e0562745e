#pragma once
// Snakes: a head that carries the "Kuka" marker, dragging a tail of segments that keep their
// distance from it and burst once it is gone. Every segment follows the first head it finds, so a
// scene keeps one snake on the field at a time.

#include <string>
#include <vector>

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "engine/core/world.h"

namespace iw::kit {

struct SnakeBody {
    int segments = 7;   // tail segments behind the head
    float gap = 0.42f;  // world units from one segment's place to the next, counted from the head
    int headHealth = 12;
    int segmentHealth = 2;
    glm::vec4 headColor{0.62f, 0.36f, 0.86f, 1.0f};
    glm::vec4 bandColor{0.9f, 0.78f, 0.42f, 1.0f};  // every other segment
    // Sprites: `sprite`_head, _jaw and _segment; the band segments are "snake_band".
    std::string sprite = "snake_violet";
};

// A snake whose head flies the chain `routes` (route entities, see route_flyers.h) at `speed`
// parameter units per second, nose along the path, and spits `bullet` every `every` seconds (no
// gun when `bullet` is null). The muzzle turns with the head, so `bullet` should be one that aims
// itself at the ship. Captures `fx` and `drops` by reference: keep them alive with the scene.
TemplateRef routeSnake(const std::string& name, std::vector<Handle<Entity>> routes, float speed,
                       const SnakeBody& body, const Effects& fx, const PickUps& drops,
                       const TemplateRef& bullet, float every);

// A snake whose head whips down the screen through its seven fixed waypoints and leaves by the
// bottom, its tail in tow.
TemplateRef zigZagSnake(const std::string& name, const SnakeBody& body, const Effects& fx,
                        const PickUps& drops);

}  // namespace iw::kit
