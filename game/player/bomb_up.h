#pragma once
// Bomb pick-up (tag "BombUp"): one more bomb in the ship's stock (the bomb itself caps it at 3);
// sounds "BombUp".

#include "game/player/pick_up.h"

namespace iw {

class BombUp final : public PickUp {
public:
    BombUp() : PickUp("BombUp") {}

    TemplateRef bombUpParticle;   // sparkle left where it was taken

private:
    void Apply(Entity& ship) override;
    const TemplateRef& Particle() const override { return bombUpParticle; }
};

}  // namespace iw
