#pragma once
// The magnet bomb: drifts down the screen; once the player comes within 4 units it is armed, lunges
// at the player while in range, and explodes 3 s after it was first armed wherever it is then.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;
class Rigidbody2D;

class MagneteBombMovement final : public Component {
public:
    static constexpr float armingDistance = 4.0f;   // units; the player at this distance or closer arms it
    static constexpr float fuseTime = 3.0f;         // seconds from arming to the explosion

    float normalSpeed = 1.0f;     // drift speed, units per second
    Handle<Entity> target;        // the player, refreshed every frame tick
    Handle<Rigidbody2D> rb;       // the bomb's body (scene)
    float speed = 3.0f;           // lunge speed, units per second
    float rotateSpeed = 300.0f;   // not used
    Handle<Entity> redCircle;     // marker shown while idle
    Handle<Entity> redCircleTwo;  // marker shown once armed
    TemplateRef impactParticle;   // the explosion; its own components decide what it does to the player

private:
    void onCreate() override;
    void onDisable() override;
    void frameTick() override;

    Sequence arm();

    float distance = 0.0f;   // last measured distance to the player
    bool arming = false;     // a fuse is burning
    Handle<AudioManager> audioManager;
};

}  // namespace iw
