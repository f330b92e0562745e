#pragma once
// Spins an entity about its own z axis at a random speed whose size and direction change every
// 4 to 8 seconds.

#include "engine/core/component.h"

namespace iw {

class RandomSpin final : public Component {
public:
    float minRotationSpeed = 50.0f;    // degrees per second; one end of the speed draw
    float maxRotationSpeed = -50.0f;   // degrees per second; the other end

    static constexpr float minSpinTime = 4.0f;   // seconds a spin lasts, at least
    static constexpr float maxSpinTime = 8.0f;   // and at most

private:
    void frameTick() override;

    bool isRotating = false;
    float rotationSpeed = 0.0f;       // degrees per second of the current spin
    double nextRotationTime = 0.0;    // game time at which the current spin ends (or the first begins)
};

}  // namespace iw
