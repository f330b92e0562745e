#pragma once
// Keeps an entity's world orientation while its parent turns (a label or shadow on a turning body).

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace iw {

class ChildRotation final : public Component {
private:
    void onCreate() override;
    void lateTick() override;

    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};   // the world rotation at creation
};

}  // namespace iw
