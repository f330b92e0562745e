#include "game/bosses/boss_waypoint_flight.h"

#include "engine/core/world.h"
#include "engine/math/math.h"

namespace iw {

void BossWaypointFlight::Draw() {
    pointsIndex = random().range(pointsIndexMin, pointsIndexMax);
    moveSpeed = float(random().range(moveSpeedMin, moveSpeedMax));
}

void BossWaypointFlight::onCreate() {
    Draw();
    // An index that names no waypoint leaves the boss where the scene placed it, for good.
    if (pointsIndex >= 0 && pointsIndex < int(Points.size()))
        transform().setPosition(Points[std::size_t(pointsIndex)]->transform.position());
}

void BossWaypointFlight::physicsTick() {
    if (pointsIndex < 0 || pointsIndex > int(Points.size()) - 1) return;
    const glm::vec3 target = Points[std::size_t(pointsIndex)]->transform.position();
    const glm::vec2 step = moveTowards(glm::vec2(transform().position()), glm::vec2(target),
                                       moveSpeed * fixedDeltaTime());
    transform().setPosition({step, 0.0f});
    const glm::vec3 gap = transform().position() - target;
    if (glm::dot(gap, gap) < 1e-10f) Draw();
    // A draw of exactly the point count heads for the first waypoint; anything larger stops the flight.
    if (pointsIndex == int(Points.size())) pointsIndex = 0;
}

}  // namespace iw
