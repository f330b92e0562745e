#include "game/bosses/activate_satelites.h"

#include "game/bosses/boss_one_health.h"

namespace iw {

void ActivateSatelites::onCreate() {
    sateliteOne->setActive(false);
    sateliteTwo->setActive(false);
    initiateSateliteOne = false;
    initiateSateliteTwo = false;
    record = bossHealth->record();
}

void ActivateSatelites::frameTick() {
    // A creation hook that could not reach the boss tries again here, through the checked handle.
    if (!record) record = bossHealth->record();
    if (record->health <= sateliteOneHealth && !initiateSateliteOne) {
        sateliteOne->setActive(true);
        initiateSateliteOne = true;
    }
    if (record->health <= sateliteTwoHealth && !initiateSateliteTwo) {
        sateliteTwo->setActive(true);
        initiateSateliteTwo = true;
    }
}

}  // namespace iw
