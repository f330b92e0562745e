/*
 * Rewrites the whole trail each frame with as many copies of one point as it already holds, taking
 * y and z from the entity.
 */
#include "game/presentation/x_axis_trail.h"

#include <vector>

#include "engine/core/world.h"
#include "engine/render/trail.h"

namespace iw {

void XAxisTrail::onCreate() {
    trailRenderer = get<Trail>();
    thisTransform = &transform();
}

void XAxisTrail::frameTick() {
    Trail& trail = *trailRenderer;
    const glm::vec3 here = thisTransform->position();
    trail.setPoints(std::vector<glm::vec3>(std::size_t(trail.pointCount()), glm::vec3(0.0f, here.y, here.z)));
}

}  // namespace iw
