#pragma once
// One shot of the ship's gun: flies in the direction the gun gave it, removes itself after its
// lifetime, and on touching a target reacts by the target's tag.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;
class Rigidbody2D;

class LaserController final : public Component {
public:
    float speed = 10.0f;            // world units per second
    int placement = 0;              // direction set by the gun: 0 straight up, 1 up-right, 2 up-left (45 degrees)
    float lifetime = 2.0f;          // seconds before the shot removes itself
    int damage = 1;                 // damage per hit
    TemplateRef impactParticle;     // hit spark

private:
    void onCreate() override;
    void onStart() override;
    void frameTick() override;
    void onContact(Entity& other) override;

    void Impact(const char* sound);

    Handle<Rigidbody2D> myRigidbody;    // the shot's own body, found at creation
    Handle<AudioManager> audioManager;  // on the entity tagged "SceneManager"
};

}  // namespace iw
