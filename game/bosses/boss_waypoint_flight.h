#pragma once
// The bosses' waypoint flight, shared by the first boss and the fifth boss's three movements: a
// random waypoint and whole-number speed drawn at creation and at every arrival, a jump to the first
// drawn waypoint, a straight move in the XY plane each physics tick. Each member has its own draw
// bounds; a movement first enabled late (the fifth boss's transformations) makes its creation draws
// and its jump only then.

#include <vector>

#include "engine/core/component.h"

namespace iw {

class BossWaypointFlight : public Component {
public:
    std::vector<Handle<Entity>> Points;   // the waypoints, in the z = 0 plane
    float moveSpeed = 0.0f;               // units per second, always a whole number (drawn)
    int pointsIndex = 0;                  // waypoint being approached (drawn)
    int moveSpeedMin;                     // speed draw, inclusive
    int moveSpeedMax;                     // speed draw, exclusive
    int pointsIndexMin;                   // waypoint draw, inclusive
    int pointsIndexMax;                   // waypoint draw, exclusive

protected:
    BossWaypointFlight(int pointsIndexMin, int pointsIndexMax, int moveSpeedMin, int moveSpeedMax)
        : moveSpeedMin(moveSpeedMin), moveSpeedMax(moveSpeedMax), pointsIndexMin(pointsIndexMin),
          pointsIndexMax(pointsIndexMax) {}

private:
    void onCreate() override;
    void physicsTick() override;

    void Draw();
};

}  // namespace iw
