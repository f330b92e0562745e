#pragma once
// Left-right steering: the ship slides sideways while an on-screen arrow (or key A / D) is held,
// banking its model by tiltAngle. The keys are
// the player's bindings (KeyBindings); the arrows steer as well.

#include "engine/core/component.h"
#include "game/services/key_bindings.h"

namespace iw {

class HealthManager;
class Rigidbody2D;

class NewPlayerMovement final : public Component {
public:
    NewPlayerMovement();

    float speed = 5.0f;                  // sideways speed, world units per second
    float tiltAngle = 35.0f;             // bank angle while moving, degrees
    Handle<Entity> rb;                   // the ship model whose rotation shows the bank
    float animWait = 0.0f;               // kept for the scene; not used
    float coolDown = 0.0f;               // kept for the scene; not used
    int rightTotal = 0;                  // kept for the scene; not used
    float dashDuration = 0.0f;           // kept for the scene; not used
    Handle<HealthManager> healthManager; // found on the same entity at creation; its respawning flag freezes the ship
    bool moveRightTrue = false;          // the on-screen right arrow is held
    bool moveLeftTrue = false;           // the on-screen left arrow is held
    Handle<Entity> arrowRight;           // right arrow image, hidden while held
    Handle<Entity> arrowLeft;            // left arrow image, hidden while held
    Handle<Rigidbody2D> rbTwo;           // kept for the scene; not used

    // Pointer pressed on / released from an arrow button (also callable by name).
    void MoveLeft();
    void MoveRight();
    void MoveLeftStop();
    void MoveRightStop();

    // The rectangle the ship ends every physics tick in; the first clamp of a tick is wider.
    static constexpr float kMaxX = 2.15f;
    static constexpr float kWideMaxX = 2.4f;
    static constexpr float kMaxY = 4.8f;

private:
    void onCreate() override;
    void physicsTick() override;

    void clampTo(float maxX);

    KeyBindings bindings;   // the player's steering keys, read at creation
};

}  // namespace iw
