#pragma once
// On the second boss's mock-up as it dives past: every frame sets off a batch of water splashes
// 0.4 s later at four points; batches still pending die with the mock-up's deactivation.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class BossTwoMockupDiving final : public Component {
public:
    TemplateRef waterSplash;        // one splash
    Handle<Entity> firePoint;       // the four splash points, in spawn order
    Handle<Entity> firePointTwo;
    Handle<Entity> firePointThree;
    Handle<Entity> firePointFour;

    static constexpr float splashDelay = 0.4f;   // seconds of game time from a frame to its batch

private:
    void frameTick() override;

    // A sequence rather than a delayed call, so deactivating the mock-up drops it.
    Sequence SplashBatch();
};

}  // namespace iw
