/*
 * Scales the step by frame time, keeping the pace independent of frame rate.
 */
#include "game/presentation/bg_scroll.h"

namespace iw {

void BGScroll::frameTick() { transform().translate({0, -scrollSpeed * deltaTime(), 0}); }

}  // namespace iw
