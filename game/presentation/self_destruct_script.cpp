#include "game/presentation/self_destruct_script.h"

#include "engine/core/world.h"

namespace iw {

void SelfDestructScript::onCreate() { selfDestructTime = timeToSelfDestruct; }

void SelfDestructScript::frameTick() {
    // Checked before counting down, so a time of 0 still lasts one tick.
    if (selfDestructTime < 0.0f)
        destroy(entity());
    else
        selfDestructTime -= deltaTime();
}

}  // namespace iw
