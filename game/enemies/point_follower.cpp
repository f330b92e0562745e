/*
 * Steps toward the current point in x and y, and takes the next one once within 0.1 units.
 */
#include "game/enemies/point_follower.h"

#include "engine/math/math.h"

namespace iw {

void PointFollower::turnToward(glm::vec3) {}

void PointFollower::frameTick() {
    // Covers an empty route too: 0 >= 0 returns before the list is indexed.
    if (pointsIndex >= int(Points.size())) return;
    const glm::vec3 point = Points[std::size_t(pointsIndex)]->transform.position();
    turnToward(point);
    const glm::vec2 next = moveTowards(glm::vec2(transform().position()), glm::vec2(point), moveSpeed * deltaTime());
    transform().setPosition({next, 0.0f});
    if (glm::distance(next, glm::vec2(point)) < 0.1f) {
        ++pointsIndex;
        if (pointsIndex == int(Points.size())) pointsIndex = 0;
    }
}

}  // namespace iw
