/*
 * Hides the cloud layer on every player contact; no guard limits it to one.
 */
#include "game/mission/boss_trigger_five_a_don.h"

namespace iw {

void BossTriggerFiveADon::onContact(Entity& other) {
    if (!other.compareTag("Player")) return;
    clouds->setActive(false);
}

}  // namespace iw
