#pragma once
// The ship's homing missile: flies at a constant speed, turns toward an enemy (or else the boss)
// through its body's angular velocity, and explodes on the first enemy, boss or big asteroid it
// touches, or at the end of its lifetime.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;
class BossTrigger;
class Rigidbody2D;

class PlayerMissile final : public Component {
public:
    Handle<Entity> target;           // the enemy last steered at
    Handle<Entity> targetTwo;        // the boss last steered at
    Handle<Rigidbody2D> rb;          // the missile's body (scene)
    float speed = 3.0f;              // units per second
    float rotateSpeed = 300.0f;      // degrees per second with the target square to its side
    int damage = 0;                  // taken from enemies and big asteroids (scene)
    int bossDamage = 0;              // taken from bosses (scene)
    TemplateRef impactParticle;      // explosion at impact or at the end of life (scene)
    float lifetime = 0.0f;           // seconds of flight (scene)
    Handle<BossTrigger> bossTrigger;    // found at creation on the entity tagged "BossTrigger"
    Handle<Entity> missileShadow;    // the drop shadow (scene)

private:
    void onCreate() override;
    void onStart() override;
    void physicsTick() override;
    void onContact(Entity& other) override;

    void steerAt(const Entity& aim);
    void explode();

    Handle<AudioManager> audioManager;
};

}  // namespace iw
