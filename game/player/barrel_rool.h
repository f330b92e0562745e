#pragma once
// Dodge roll: a double tap (the steer-right key or the pointer for right, the steer-left key for
// left; D and A unless rebound, and the arrows) within one second
// rolls the ship; the gun holds fire during the roll, and no tap counts during the cool-down.

#include "engine/core/component.h"
#include "game/services/key_bindings.h"

namespace iw {

class SpriteAnimator;

class BarrelRool final : public Component {
public:
    float animWait = 0.0f;         // seconds since the first tap of a double tap (shared by both sides)
    int rightTotal = 0;            // taps counted toward a right roll
    float dashDuration = 0.0f;     // kept for the scene; not used
    int leftTotal = 0;             // taps counted toward a left roll
    float rotationSpeed = 0.0f;    // kept for the scene; not used
    float tiltAngle = 0.0f;        // kept for the scene; not used
    float coolDown = 1.0f;         // seconds between rolls (also before the first)
    float coolDownSeconds = 0.0f;  // seconds left until a roll is allowed
    Handle<Entity> thurst;         // thrust effect, shown while a roll is available
    bool isBarrelRoll = false;     // true during a roll; the gun reads it

    // How long a roll lasts, seconds; also the length of the double-tap window.
    static constexpr float kRollSeconds = 0.5f;
    static constexpr float kTapWindow = 1.0f;

private:
    void onCreate() override;
    void frameTick() override;

    Sequence EndRoll();            // clears isBarrelRoll after 0.5 s
    void countTaps(int& total, const char* rollTrigger);  // one side's double tap (rightTotal/leftTotal)

    Handle<SpriteAnimator> mAnimator;  // the ship's animator, on the same entity
    KeyBindings bindings;              // the player's steering keys, read at creation
};

}  // namespace iw
