#pragma once
// Heart pick-up (tag "HeartUp"): one heart back, capped by the ship's health; sounds "LifeUp".

#include "game/player/pick_up.h"

namespace iw {

class HealthUp final : public PickUp {
public:
    HealthUp() : PickUp("LifeUp") {}

    TemplateRef healthUpParticle;   // sparkle left where it was taken

private:
    void Apply(Entity& ship) override;
    const TemplateRef& Particle() const override { return healthUpParticle; }
};

}  // namespace iw
