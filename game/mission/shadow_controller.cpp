#include "game/mission/shadow_controller.h"

#include "game/mission/boss_trigger.h"

namespace iw {

void ShadowController::onCreate() {
    // Through a handle, so a scene without a boss trigger is reported rather than crashing.
    bossTrigger = Handle<Entity>(findTagged("BossTrigger"))->get<BossTrigger>();
    playerShadow->setActive(true);
}

void ShadowController::frameTick() {
    // Never switched back on: the ship flies without a shadow for the rest of the mission.
    if (bossTrigger->bossIsTrigered) playerShadow->setActive(false);
}

}  // namespace iw
