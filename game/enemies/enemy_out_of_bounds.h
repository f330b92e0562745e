#pragma once
// Removes an enemy that has scrolled past the bottom of the battlefield, without any reward.

#include "engine/core/component.h"

namespace iw {

class EnemyOutOfBounds final : public Component {
public:
    float outOfBounds = -6.0f;   // world y below which the entity is removed

private:
    void frameTick() override;
};

}  // namespace iw
