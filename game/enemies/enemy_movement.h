#pragma once
// Flies an ordinary enemy straight down or down a sine curve, banking its model toward its drift.

#include "engine/core/component.h"
#include "engine/physics/rigidbody2d.h"

namespace iw {

class EnemyMovement final : public Component {
public:
    enum class states { straight = 0, wavy = 1, loop = 2 };

    states currentState = states::straight;   // chosen by the scene; no code changes it
    float speed = 0;                 // downward speed while straight, units per second
    float amplitude = 0;             // half width of the sine curve, world units
    float period = 0;                // radians of the sine per world unit of y
    float shift = 0;                 // x of the curve's centre line
    float yChange = 0;               // descent per frame tick while wavy, world units (not per second)
    float newX = 0;                  // x of the last wavy tick; the bank keeps comparing it in other states
    float tiltAngle = 0;             // bank angle, degrees
    Handle<Entity> rb;               // the 3D model whose rotation shows the bank
    float enemyStartPosition = 0;    // the entity's x at the end of the previous tick

private:
    void onCreate() override;
    void frameTick() override;

    Handle<Rigidbody2D> myRigidbody;
    float newY = 0;
};

}  // namespace iw
