#pragma once
// Keeps turning to face the player through its body's angular velocity.

#include "engine/core/component.h"

namespace iw {

class Rigidbody2D;

class EyeLookAt final : public Component {
public:
    Handle<Entity> target;          // the player, refreshed every frame tick
    Handle<Rigidbody2D> rb;         // the body that turns (scene)
    float rotateSpeed = 300.0f;     // degrees per second with the player square to its side

private:
    void frameTick() override;
};

}  // namespace iw
