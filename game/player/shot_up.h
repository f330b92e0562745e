#pragma once
// Shot upgrade pick-up (tag "ShotUp"): the ship's gun one level up, no cap; sounds "BombUp".

#include "game/player/pick_up.h"

namespace iw {

class ShotUp final : public PickUp {
public:
    ShotUp() : PickUp("BombUp") {}

    TemplateRef shotUpParticle;   // sparkle left where it was taken

private:
    void Apply(Entity& ship) override;
    const TemplateRef& Particle() const override { return shotUpParticle; }
};

}  // namespace iw
