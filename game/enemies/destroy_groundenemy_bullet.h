#pragma once
// The contact half of a ground gun's bullet (on the same entity as GroundEnemyBullet).

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;

class DestroyGroundenemyBullet final : public Component {
public:
    TemplateRef impactParticle;   // effect where the bullet stops
    TemplateRef shockParticle;    // extra effect when it hits the player

private:
    void onCreate() override;
    void onContact(Entity& other) override;

    Handle<AudioManager> audioManager;
};

}  // namespace iw
