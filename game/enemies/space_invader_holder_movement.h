#pragma once
// Holder of an invader formation: sweeps across the view and steps down a row whenever a member
// reaches the edge it is heading for. The invaders are its direct children.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class SpaceInvaderHolderMovement final : public Component {
public:
    glm::vec3 direction{1.0f, 0.0f, 0.0f};   // sweep direction, (1, 0, 0) or (-1, 0, 0)
    float speed = 2;                          // units per second

private:
    void frameTick() override;
    // Turns the sweep round and drops the formation by a row.
    void advanceRow();
};

}  // namespace iw
