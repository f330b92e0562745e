#pragma once
// Switches from the calm dust effect to the sandstorm when the ship flies in.

#include "engine/core/component.h"

namespace iw {

class SandstormTrigger final : public Component {
public:
    Handle<Entity> sandStormParticle;      // shown once the ship arrives
    Handle<Entity> sandStormParticleTwo;   // shown until then

private:
    void onCreate() override;
    void onContact(Entity& other) override;
};

}  // namespace iw
