#pragma once
// A missile's drop shadow: follows its missile at a fixed offset.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class MissileShadow final : public Component {
public:
    Handle<Entity> target;        // the missile (scene)
    glm::vec3 offset{0.0f};       // displacement from the missile, world units (scene)

private:
    void frameTick() override;
};

}  // namespace iw
