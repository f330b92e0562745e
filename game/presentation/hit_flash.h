#pragma once
// A landed hit shows as the target drawn white for two frames at 30 fps. Render data only: it
// changes nothing the game reads.

#include "engine/render/visual.h"

namespace iw {

inline constexpr float kHitFlashSeconds = 0.06f;

inline void FlashHit(Entity& target) { flashWhite(target, kHitFlashSeconds); }

}  // namespace iw
