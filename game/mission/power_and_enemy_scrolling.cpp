/*
 * Moves the layout each tick until the BossTrigger fetched at creation reports stopScrolling,
 * which that trigger never clears.
 */
#include "game/mission/power_and_enemy_scrolling.h"

#include "game/mission/boss_trigger.h"

namespace iw {

void PowerAndEnemyScrolling::onCreate() {
    bossTrigger = bossTriggerObject->get<BossTrigger>();
}

void PowerAndEnemyScrolling::frameTick() {
    if (bossTrigger->stopScrolling) return;
    transform().translate({0.0f, -scrollSpeed * deltaTime(), 0.0f});
}

}  // namespace iw
