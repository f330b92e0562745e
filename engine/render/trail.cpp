/*
 * Keeps positions and birth times in two parallel arrays, which must be added to and trimmed at
 * the same indices. The late tick first drops expired points from the front, then samples the
 * entity's position.
 */
#include "engine/render/trail.h"

#include <algorithm>

#include "engine/core/world.h"

namespace iw {

void Trail::addPoint(glm::vec3 p) {
    positions.push_back(p);
    born.push_back(gameTime());
    cap();
}

void Trail::setPoints(std::vector<glm::vec3> points) {
    // Must run before the move below, while `points` still has its length.
    born.resize(points.size(), gameTime());
    positions = std::move(points);
    cap();
}

void Trail::clear() {
    positions.clear();
    born.clear();
}

void Trail::cap() {
    if (maxPoints <= 0 || int(positions.size()) <= maxPoints) return;
    const auto extra = std::ptrdiff_t(positions.size()) - maxPoints;
    positions.erase(positions.begin(), positions.begin() + extra);
    born.erase(born.begin(), born.begin() + extra);
}

// A trail switched on again starts where the entity is now, not where it was hidden.
void Trail::onEnable() {
    clear();
}

void Trail::lateTick() {
    if (time > 0.0f) {
        const double now = gameTime();
        // Birth times are appended in clock order, so the scan can stop at the first point still
        // young enough.
        std::size_t expired = 0;
        while (expired < born.size() && now - born[expired] >= double(time)) ++expired;
        positions.erase(positions.begin(), positions.begin() + std::ptrdiff_t(expired));
        born.erase(born.begin(), born.begin() + std::ptrdiff_t(expired));
    }
    if (!emitting) return;
    const glm::vec3 here = transform().position();
    if (positions.empty() || glm::distance(positions.back(), here) >= minVertexDistance) addPoint(here);
}

}  // namespace iw
