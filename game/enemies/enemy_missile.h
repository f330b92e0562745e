#pragma once
// A homing enemy missile: flies along its own up axis at a constant speed and turns toward the player
// through its body's angular velocity; explodes on contact or at the end of its lifetime.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;
class BossTrigger;
class HealthManager;
class Rigidbody2D;

class EnemyMissile final : public Component {
public:
    Handle<Entity> target;          // the player, refreshed every physics tick
    Handle<Rigidbody2D> rb;         // the missile's body (scene)
    float speed = 3.0f;             // units per second
    float rotateSpeed = 300.0f;     // degrees per second with the player square to its side
    int damage = 0;                 // not used: a hit always costs one heart
    TemplateRef impactParticle;     // explosion
    float lifetime = 0.0f;          // seconds of flight (scene)
    TemplateRef shockParticle;      // extra effect when it hits the player
    Handle<BossTrigger> bossTrigger;   // found at creation on the entity tagged "BossTrigger"
    Handle<Entity> missileShadow;   // the ground shadow, hidden once the boss phase has begun (scene)

private:
    void onCreate() override;
    void physicsTick() override;
    void onContact(Entity& other) override;

    Handle<AudioManager> audioManager;
    Handle<HealthManager> healthManager;   // not used
};

}  // namespace iw
