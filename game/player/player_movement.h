#pragma once
// Free-roam steering: the ship follows a finger (or the mouse) dragged anywhere on the screen, by the
// drag's offset, and banks its model toward the side it moves to. A gamepad's left stick or d-pad
// flies it in both axes while no drag is in progress.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace iw {

class HealthManager;

class PlayerMovement final : public Component {
public:
    bool isControlling = false;          // true while a drag is in progress
    float controlMultiplier = 1.0f;      // ship distance per unit of pointer distance (world units)
    float moveSpeed = 0.5f;              // fraction of the remaining distance covered per frame tick, used clamped to 0..1
    float tiltAngle = 0.0f;              // kept for the scene; the bank is a fixed 35 degrees
    Handle<Entity> rb;                   // kept for the scene; not used
    Handle<HealthManager> healthManager; // found on the same entity at creation; its respawning flag freezes the ship
    float rotationSpeed = 10.0f;         // bank turning rate (interpolation fraction per second)
    Handle<Entity> cubeTransform;        // the visible ship model that banks
    float padSpeed = 5.0f;               // world units per second at full stick (or d-pad)

    // The rectangle the ship stays in, world units.
    static constexpr float kMaxX = 2.15f;
    static constexpr float kMaxY = 4.8f;
    // Bank angle about the model's up axis, degrees.
    static constexpr float kBankAngle = 35.0f;

private:
    void onCreate() override;
    void frameTick() override;
    void steerByPad(glm::vec2 direction);

    glm::vec2 mouseFirstPosition{0.0f};    // world point of the pointer when the drag began
    glm::vec2 mouseEndPosition{0.0f};      // world point of the pointer this frame
    glm::vec2 playerStartPosition{0.0f};   // ship position when the drag began
    glm::vec2 playerTargetPosition{0.0f};  // where the drag puts the ship
    float xDiff = 0.0f;                    // scaled drag offset of this frame
    float yDiff = 0.0f;
    glm::vec3 m_EulerAngleVelocity{0.0f};  // kept as the model had it; not used
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};  // bank the model turns toward
    bool padSteering = false;              // a pad moved the ship last frame
};

}  // namespace iw
