#pragma once
// Sweeps through five points with the damped smoothing step; its smoothing time scales with the
// frame time, so each approach takes a number of frame ticks rather than of seconds.

#include "game/enemies/waypoint_flyer.h"

namespace iw {

class SpaceFighterMovement final : public WaypointFlyer {
public:
    SpaceFighterMovement();

private:
    void onCreate() override;
    void frameTick() override;
    glm::vec3 approach(glm::vec3 from, glm::vec3 to) override;

    glm::vec3 velocity{0.0f};        // velocity state of the smoothing step
};

}  // namespace iw
