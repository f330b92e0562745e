/*
 * Checks the scene name once, at creation; in other scenes the shadow is left as it was.
 */
#include "game/presentation/stop_shadow.h"

#include "engine/core/world.h"

namespace iw {

void StopShadow::onCreate() {
    if (world().activeSceneName() == "SceneFour") shadow->setActive(false);
}

}  // namespace iw
