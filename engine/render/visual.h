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
};

}  // namespace iw
