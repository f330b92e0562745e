/*
 * Creation shows the arrows and starts a timed coroutine; once that sets timeIsUp, each tick hides
 * them again, even if something reactivates them.
 */
#include "game/mission/aim_here_off_on.h"

namespace iw {

void AimHereOffOn::onCreate() {
    aimHereStrelice->setActive(true);
    start(HideLater());
}

Sequence AimHereOffOn::HideLater() {
    co_await wait(kShowTime);
    timeIsUp = true;
    aimHereStrelice->setActive(false);
}

void AimHereOffOn::frameTick() {
    if (timeIsUp) aimHereStrelice->setActive(false);
}

}  // namespace iw
