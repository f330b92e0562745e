#include "game/enemies/bezzier_follow.h"

namespace iw {

void BezzierFollow::onCreate() {
    BezierRouteFollower::onCreate();
    speedModifier = speedOne;
}

// Judged by the previous step's point; exactly at the threshold the speed stays as it was.
void BezzierFollow::chooseSpeed() {
    if (catPosition.y > yPosition)
        speedModifier = speedOne;
    else if (catPosition.y < yPosition)
        speedModifier = speedTwo;
}

}  // namespace iw
