/*
 * Starts a separate sequence every frame, so at 60 frames per second about 24 batches are pending
 * at once.
 */
#include "game/bosses/boss_two_mockup_diving.h"

namespace iw {

void BossTwoMockupDiving::frameTick() {
    start(SplashBatch());
}

Sequence BossTwoMockupDiving::SplashBatch() {
    co_await wait(splashDelay);
    if (!waterSplash) throw MissingReference("BossTwoMockupDiving.waterSplash");
    // Positions are read after the wait, so splashes appear where the points are by then.
    for (const Handle<Entity>* point : {&firePoint, &firePointTwo, &firePointThree, &firePointFour})
        spawn(*waterSplash, (*point)->transform.position());
}

}  // namespace iw
