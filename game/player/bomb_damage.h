#pragma once
// The bomb's blast: flies straight up for its lifetime and damages every enemy, big asteroid and
// boss it passes through, once per pass; hits do not use it up.

#include "engine/core/component.h"

namespace iw {

class Rigidbody2D;

class BombDamage final : public Component {
public:
    float speed = 0.0f;      // upward speed along its own y axis, units per second (scene)
    float lifetime = 0.0f;   // seconds before the blast removes itself (scene)
    int damage = 0;          // taken from enemies and big asteroids (scene)
    int bossDamage = 10;     // taken from bosses

private:
    void onCreate() override;
    void frameTick() override;
    void onContact(Entity& other) override;

    Handle<Rigidbody2D> myRigidbody;
};

}  // namespace iw
