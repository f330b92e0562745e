#include "game/player/player_movement.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "game/player/health_manager.h"

namespace iw {

namespace {

// The pointer's screen position as a world point of the main camera (x, y only).
glm::vec2 pointerWorldPoint(World& world) {
    Camera* camera = Camera::main(world);
    if (!camera) throw MissingReference("main Camera");
    return glm::vec2(camera->screenToWorld(world.input().pointerPosition()));
}

}  // namespace

void PlayerMovement::onCreate() {
    isControlling = false;
    healthManager = get<HealthManager>();
    m_EulerAngleVelocity = {0.0f, 100.0f, 0.0f};
}

void PlayerMovement::frameTick() {
    const Input& input = world().input();
    if (healthManager->respawning) {
        // The drag is dropped: after the grace period a new touch is needed.
        isControlling = false;
    } else {
        if (input.pointerWentDown()) {
            isControlling = true;
            mouseFirstPosition = pointerWorldPoint(world());
            playerStartPosition = glm::vec2(transform().position());
        } else if (input.pointerWentUp()) {
            isControlling = false;
            cubeTransform->transform.setRotation(glm::quat(1, 0, 0, 0));
        }

        if (isControlling) {
            mouseEndPosition = pointerWorldPoint(world());
            xDiff = (mouseEndPosition.x - mouseFirstPosition.x) * controlMultiplier;
            yDiff = (mouseEndPosition.y - mouseFirstPosition.y) * controlMultiplier;
            playerTargetPosition = playerStartPosition + glm::vec2(xDiff, yDiff);

            // A fixed fraction per frame tick, not per second: the game runs at a fixed frame rate.
            const float step = std::clamp(moveSpeed, 0.0f, 1.0f);
            const glm::vec2 current(transform().position());
            const glm::vec2 next = current + (playerTargetPosition - current) * step;
            transform().setPosition({next, 0.0f});

            if (next.x > playerTargetPosition.x)
                targetRotation = euler(0.0f, kBankAngle, 0.0f);
            else if (next.x < playerTargetPosition.x)
                targetRotation = euler(0.0f, -kBankAngle, 0.0f);
            Transform& model = cubeTransform->transform;
            model.setRotation(slerp(model.rotation(), targetRotation, rotationSpeed * deltaTime()));
        } else {
            steerByPad(input.padDirection());
        }
    }

    const glm::vec3 p = transform().position();
    transform().setPosition({std::clamp(p.x, -kMaxX, kMaxX), std::clamp(p.y, -kMaxY, kMaxY), 0.0f});
}

// A pad steers while no drag does: the ship moves at up to padSpeed in the stick's direction (scaled
// seconds, so a frozen mission holds it), banking as a drag does, and stands upright when let go.
void PlayerMovement::steerByPad(glm::vec2 direction) {
    Transform& model = cubeTransform->transform;
    if (direction == glm::vec2(0.0f)) {
        if (padSteering) model.setRotation(glm::quat(1, 0, 0, 0));
        padSteering = false;
        return;
    }
    padSteering = true;
    transform().translate(glm::vec3(direction * padSpeed * deltaTime(), 0.0f), Space::World);
    if (direction.x > 0.0f)
        targetRotation = euler(0.0f, -kBankAngle, 0.0f);
    else if (direction.x < 0.0f)
        targetRotation = euler(0.0f, kBankAngle, 0.0f);
    model.setRotation(slerp(model.rotation(), targetRotation, rotationSpeed * deltaTime()));
}

}  // namespace iw
