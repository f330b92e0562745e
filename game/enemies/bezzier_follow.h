#pragma once
// An enemy flying a chain of Bézier routes, at one parameter speed above a height and another below it.

#include "game/enemies/bezier_route_follower.h"

namespace iw {

class BezzierFollow final : public BezierRouteFollower {
public:
    float speedOne = 0;     // parameter units per second while above yPosition
    float speedTwo = 0;     // parameter units per second while below yPosition
    float yPosition = 0;    // world height at which the speed changes

private:
    void onCreate() override;
    void chooseSpeed() override;
};

}  // namespace iw
