#include "game/enemies/snake_tail_movement.h"

namespace iw {

void SnakeTailMovement::frameTick() {
    Entity* head = findTagged("Kuka");
    if (!head) {
        if (impactParticle) spawn(*impactParticle, transform().position());
        destroy(entity());
        return;
    }
    target = head;
    const glm::vec3 headPosition = head->transform.position();
    offset = transform().position() - headPosition;
    // A segment lying on the head has no side to keep, so it stays on the head.
    const float length = glm::length(offset);
    offset = length > 1e-5f ? offset / length : glm::vec3(0.0f);
    transform().setPosition(headPosition + offset * speed);
}

}  // namespace iw
