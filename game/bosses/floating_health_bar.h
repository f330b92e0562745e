#pragma once
// The boss's health as a slider that hovers next to the boss and always faces the camera.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class Camera;
class Slider;

class FloatingHealthBar final : public Component {
public:
    // Set by the scene (which builds in code, so they are public).
    Handle<Slider> slider;      // the bar; expected to span 0 .. 1
    Handle<Camera> camera;      // the bar copies this camera's rotation
    Handle<Entity> target;      // the entity the bar follows (the boss)
    glm::vec3 offset{0.0f};     // world units added to the target's position

    // Shows currentValue / maxValue.
    void UpdateHealthBar(float currentValue, float maxValue);

private:
    void frameTick() override;
};

}  // namespace iw
