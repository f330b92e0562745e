#include "game/enemies/start_up_groundenemy.h"

namespace iw {

void StartUpGroundenemy::onCreate() {
    triggerGroundEnemy = false;
    groundEnemyOne->setActive(false);
    activate = true;
}

void StartUpGroundenemy::onContact(Entity& other) {
    if (!activate || !other.compareTag("Player")) return;
    // The ground enemy may have been shot down since the zone last fired; the zone still fires.
    if (groundEnemyOne) groundEnemyOne->setActive(true);
    triggerGroundEnemy = true;
    activate = false;
    start(rearm());
}

Sequence StartUpGroundenemy::rearm() {
    co_await wait(20.0f);
    activate = true;
}

}  // namespace iw
