/*
 * Eases an entity after a tagged one.
 */
#include "game/mission/rame_desno.h"

#include <algorithm>

#include "engine/core/world.h"

namespace iw {

void RameDesno::lateTick() {
    target = findTagged(targetTag);
    // At 15, a 0.02 s frame closes 0.3 of the gap; the clamp prevents overshoot.
    const float f = std::clamp(followSpeed * deltaTime(), 0.0f, 1.0f);
    const glm::vec3 position = transform().position();
    transform().setPosition(position + (target->transform.position() - position) * f);
}

}  // namespace iw
