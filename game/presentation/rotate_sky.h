#pragma once
// Turns the sky dome about its own x axis.

#include "engine/core/component.h"

namespace iw {

class RotateSky final : public Component {
public:
    float rotationSpeed = 10.0f;   // degrees per second

private:
    void frameTick() override;
};

}  // namespace iw
