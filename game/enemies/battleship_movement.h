#pragma once
// Travels the scene's loop of points and turns its bow (local +x) toward the next one.

#include "game/enemies/point_follower.h"

namespace iw {

class BattleshipMovement final : public PointFollower {
public:
    float rotationSpeed = 0;              // degrees per second

private:
    void turnToward(glm::vec3 point) override;
};

}  // namespace iw
