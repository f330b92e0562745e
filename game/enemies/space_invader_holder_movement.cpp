#include "game/enemies/space_invader_holder_movement.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace iw {
namespace {
// Directions count as equal within a squared difference of 1e-10.
bool sameDirection(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
}  // namespace

void SpaceInvaderHolderMovement::frameTick() {
    transform().setPosition(transform().position() + direction * speed * deltaTime());

    Camera* camera = Camera::main(world());
    if (!camera) throw MissingReference("main camera");
    const float leftEdge = camera->viewportToWorld({0, 0, 0}).x;
    const float rightEdge = camera->viewportToWorld({1, 0, 0}).x;

    // Destroyed members have left the children, so the outermost survivor decides the turn.
    for (const Entity* invader : entity().children()) {
        const float x = invader->transform.position().x;
        if ((sameDirection(direction, {1, 0, 0}) && x >= rightEdge - 0.1f) ||
            (sameDirection(direction, {-1, 0, 0}) && x <= leftEdge + 0.1f)) {
            advanceRow();
            return;
        }
    }
}

void SpaceInvaderHolderMovement::advanceRow() {
    direction = {-direction.x, 0.0f, 0.0f};
    transform().setPosition(transform().position() + glm::vec3(0.0f, -0.8f, 0.0f));
}

}  // namespace iw
