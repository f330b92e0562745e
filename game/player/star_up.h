#pragma once
// Star pick-up (tag "StarUp"): 10 points on the scene's score; sounds "LifeUp".

#include "game/player/pick_up.h"

namespace iw {

class ScoreManager;

class StarUp final : public PickUp {
public:
    StarUp() : PickUp("LifeUp") {}

    TemplateRef starUpParticle;   // sparkle left where it was taken

private:
    void onCreate() override;
    void Apply(Entity& ship) override;
    const TemplateRef& Particle() const override { return starUpParticle; }

    Handle<ScoreManager> scoreManager;   // the scene's one ScoreManager, found at creation
};

}  // namespace iw
