#pragma once
// The flight half of a ground gun's bullet: aimed once at the player when created, then straight on
// until its lifetime runs out. Its contacts are handled by DestroyGroundenemyBullet.

#include "engine/core/component.h"

namespace iw {

class AudioManager;
class HealthManager;
class Rigidbody2D;

class GroundEnemyBullet final : public Component {
public:
    float lifetime = 3.0f;    // seconds before the bullet removes itself
    Handle<Entity> player;    // the player, found at creation
    float force = 8.0f;       // launch speed, units per second

private:
    void onCreate() override;
    void frameTick() override;

    Handle<Rigidbody2D> rb;
    Handle<AudioManager> audioManager;
    Handle<HealthManager> healthManager;   // found at creation; nothing reads it
};

}  // namespace iw
