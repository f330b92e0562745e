#pragma once
// A straight enemy bullet: flies along its own up axis; its gun schedules its removal.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;

class EnemyBullet final : public Component {
public:
    float speed = 10.0f;          // units per second along the bullet's own up axis
    TemplateRef impactParticle;   // effect where the bullet stops
    TemplateRef shockParticle;    // extra effect when it hits the player

private:
    void onCreate() override;
    void frameTick() override;
    void onContact(Entity& other) override;

    Handle<AudioManager> audioManager;
};

}  // namespace iw
