#pragma once
// A round bullet of the rotating emitters. It lives in the scene's BulletPool: handed out inactive,
// activated and aimed by an emitter, and returned (deactivated) on a hit or 5 s after activation.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;

class RoundBullet final : public Component {
public:
    RoundBullet();

    static constexpr float flightTime = 5.0f;   // seconds of flight before it goes back to the pool

    glm::vec2 moveDirection{0.0f};   // in the bullet's own axes; the emitters set it directly too
    TemplateRef impactParticle;      // effect where the bullet stops
    TemplateRef shockParticle;       // extra effect when it hits the player

    void SetMoveDirection(glm::vec2 direction);
    // Back to the pool: only deactivates the entity.
    void Destroy();

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void frameTick() override;
    void onContact(Entity& other) override;

    float moveSpeed = 0.0f;   // units per second; 7 from the creation hook on
    Handle<AudioManager> audioManager;
};

}  // namespace iw
