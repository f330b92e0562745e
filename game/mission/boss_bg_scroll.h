#pragma once
// The looping background of the boss fight: slides along its own backward axis and jumps back
// to where it started once it has passed far enough down.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class BossBGScroll final : public Component {
public:
    float speed = 0.0f;             // units per second along the local -z axis
    float bgFinalPosition = 49.0f;  // wraps once its world y is below minus this

private:
    void onCreate() override;
    void frameTick() override;

    glm::vec3 startPosition{0.0f};  // world position at creation
};

}  // namespace iw
