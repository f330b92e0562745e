#pragma once
// Flies the boss from waypoint to waypoint, drawing the next waypoint and a new whole-number
// speed each time it arrives.

#include <vector>

#include "engine/core/component.h"

namespace iw {

class BossOneMovement final : public Component {
public:
    std::vector<Handle<Entity>> Points;   // the waypoints, in the z = 0 plane
    float moveSpeed = 0.0f;               // units per second, always a whole number (drawn)
    int pointsIndex = 0;                  // waypoint being approached (drawn)
    int moveSpeedMin = 2;                 // speed draw, inclusive
    int moveSpeedMax = 6;                 // speed draw, exclusive
    int pointsIndexMin = 0;               // waypoint draw, inclusive
    int pointsIndexMax = 10;              // waypoint draw, exclusive

private:
    void onCreate() override;
    void physicsTick() override;

    void Draw();
};

}  // namespace iw
