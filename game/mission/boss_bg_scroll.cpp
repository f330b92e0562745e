/*
 * Moves a backdrop each tick: the step is along local z, while the wrap test reads world y.
 */
#include "game/mission/boss_bg_scroll.h"

namespace iw {

void BossBGScroll::onCreate() {
    startPosition = transform().position();
}

void BossBGScroll::frameTick() {
    transform().translate({0.0f, 0.0f, -speed * deltaTime()});
    if (transform().position().y < -bgFinalPosition) transform().setPosition(startPosition);
}

}  // namespace iw
