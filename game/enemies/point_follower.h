#pragma once
// Shared by the movers that travel a closed loop of points placed in the scene.

#include <vector>

#include "engine/core/component.h"

namespace iw {

class PointFollower : public Component {
public:
    std::vector<Handle<Entity>> Points;   // the route, in order; after the last comes the first
    float moveSpeed = 0;                  // units per second

protected:
    // Before each move; the battleship turns its bow here.
    virtual void turnToward(glm::vec3 point);

    int pointsIndex = 0;                  // the point being approached

private:
    void frameTick() override;
};

}  // namespace iw
