#pragma once
// A snake's tail segment: keeps a fixed distance from the head (the entity tagged "Kuka") on the side
// where it already is, and explodes once no head is left.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class SnakeTailMovement final : public Component {
public:
    Handle<Entity> target;           // the head, looked up every frame tick
    float speed = 15;                // distance kept from the head, world units
    glm::vec3 offset{0.0f};          // working value: the way from the head to the segment
    TemplateRef impactParticle;      // explosion when the head is gone

private:
    void frameTick() override;
};

}  // namespace iw
