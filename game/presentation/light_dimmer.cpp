/*
 * Drops the light from 1.0 to 0.6 in one step, not a fade, once the wait ends.
 */
#include "game/presentation/light_dimmer.h"

namespace iw {

void LightDimmer::onCreate() { directionalLight->intensity = 1.0f; }

void LightDimmer::IsDimmed() { start(Dim()); }

Sequence LightDimmer::Dim() {
    co_await wait(1.0f);
    directionalLight->intensity = 0.6f;
}

}  // namespace iw
