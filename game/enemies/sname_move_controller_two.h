#pragma once
// Head of the second snake: zig-zags down the screen through seven fixed waypoints with the damped
// smoothing step, turning gradually towards the one it approaches.

#include "game/enemies/waypoint_flyer.h"

namespace iw {

class SnameMoveControllerTwo final : public WaypointFlyer {
public:
    SnameMoveControllerTwo();

    float rotateSpeed = 3;           // turn rate, radians per second

private:
    void onCreate() override;
    void frameTick() override;
    // The smoothing time scales with the frame time, so each tick covers a fixed share of the way.
    glm::vec3 approach(glm::vec3 from, glm::vec3 to) override;

    glm::vec3 velocity{0.0f};        // velocity state of the smoothing step
};

}  // namespace iw
