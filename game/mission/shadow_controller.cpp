#include "game/mission/shadow_controller.h"

#include "game/mission/boss_trigger.h"

namespace iw {

void ShadowController::onCreate() {
    playerShadow->setActive(true);
    if (Entity* trigger = findTagged("BossTrigger")) bossTrigger = trigger->get<BossTrigger>();
    // A scene without a boss trigger is reported once, here; the shadow then simply stays on.
    if (!bossTrigger) throw MissingReference("BossTrigger");
}

void ShadowController::frameTick() {
    if (!bossTrigger) return;
    // Never switched back on: the ship flies without a shadow for the rest of the mission.
    if (bossTrigger->bossIsTrigered) playerShadow->setActive(false);
}

}  // namespace iw
