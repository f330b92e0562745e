#pragma once
// Head of a snake that flies a chain of Bézier routes at one parameter speed, nose along the path.

#include "game/enemies/bezier_route_follower.h"

namespace iw {

class SnakeMoveController final : public BezierRouteFollower {
public:
    using BezierRouteFollower::speedModifier;   // parameter units per second, the whole way

private:
    void flyTo(glm::vec3 point) override;
};

}  // namespace iw
