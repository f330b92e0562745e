#pragma once
// How the front end draws an entity: a flat shape or a sprite at the entity's world pose.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"

namespace iw {

class Visual final : public Component {
public:
    enum class Shape { Circle, Box, Triangle, Sprite };

    Shape shape = Shape::Box;  // Triangle points along the entity's local +y
    std::string sprite;        // sprite id, for Shape::Sprite
    glm::vec4 color{1.0f};     // RGBA, 0..1
    glm::vec2 size{1.0f};      // world units: width and height (a circle's diameter is size.x)
    int layer = 0;             // higher layers draw on top; equal layers in creation order
    double flashUntil = -1.0;  // game clock until which it is drawn white (a hit); drawing only
    bool flashes = true;       // false: a hit leaves it as it is (a shadow on the ground stays a shadow)

    // Whether it is drawn white at game clock `now`.
    bool flashing(double now) const { return flashes && now < flashUntil; }
};

// Draws `root` and its parts white for `seconds` of game time from now. A descendant that carries a
// tag of its own is another target (an enemy riding along, an armoured turret) and keeps its colour,
// as does everything below it.
void flashWhite(Entity& root, float seconds);

}  // namespace iw
