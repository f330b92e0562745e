/*
 * Hides both satellites at creation, then checks the boss's health every tick and shows each
 * satellite once, at its own threshold.
 */
#include "game/bosses/activate_satelites.h"

#include "game/bosses/boss_one_health.h"

namespace iw {

void ActivateSatelites::onCreate() {
    sateliteOne->setActive(false);
    sateliteTwo->setActive(false);
    initiateSateliteOne = false;
    initiateSateliteTwo = false;
}

void ActivateSatelites::frameTick() {
    if (bossHealth->health <= sateliteOneHealth && !initiateSateliteOne) {
        sateliteOne->setActive(true);
        initiateSateliteOne = true;
    }
    // Tested independently of the first, so a fall from 120 to 50 between ticks brings in both at
    // once.
    if (bossHealth->health <= sateliteTwoHealth && !initiateSateliteTwo) {
        sateliteTwo->setActive(true);
        initiateSateliteTwo = true;
    }
}

}  // namespace iw
