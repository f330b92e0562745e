#pragma once
// The aimed ground turret: turns toward the player and, while the ship is about and the turret is
// above the fire gate, fires a bullet that aims itself every `timerCount` seconds.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class Rigidbody2D;

class GroundEnemyShooting final : public Component {
public:
    TemplateRef bullet;            // the aimed bullet (it aims itself at the player)
    Handle<Entity> bulletPos;      // where the bullet starts
    float timer = 0.0f;            // seconds counted toward the next shot
    Handle<Entity> player;         // the player ship, found at creation
    Handle<Rigidbody2D> rb;        // not used
    float rotateSpeed = 300.0f;    // turn fraction per second: the frame time times this, at most 1
    float rotationModifier = 0.0f; // degrees taken off the aim angle so the artwork points at the ship
    float timerCount = 0.0f;       // seconds between shots
    TemplateRef shootParticle;     // muzzle effect, created at bulletPos with no rotation

    static constexpr float fireGate = -3.0f;   // the turret's y must be above this for it to fire

private:
    void onCreate() override;
    void frameTick() override;
};

}  // namespace iw
