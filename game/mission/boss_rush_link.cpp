#include "game/mission/boss_rush_link.h"

#include "engine/core/world.h"

namespace iw {

void BossRushLink::onCreate() {
    bossTwo->setActive(false);
    oneBossGone = false;
}

void BossRushLink::frameTick() {
    // The death flag stays true for the rest of the scene; oneBossGone makes the link fire once.
    if (bossOne->bossIsDead && !oneBossGone) {
        start(BringOnNextBoss());
        oneBossGone = true;
        bossGone();
    }
}

Sequence BossRushLink::BringOnNextBoss() {
    co_await wait(bringOnDelay);
    bossTwo->setActive(true);
}

}  // namespace iw
