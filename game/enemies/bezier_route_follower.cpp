#include "game/enemies/bezier_route_follower.h"

#include <string>

#include "game/enemies/route.h"

namespace iw {

void BezierRouteFollower::onCreate() {
    routeToGo = 0;
    tParam = 0;
    sequenceAllowed = true;
}

void BezierRouteFollower::flyTo(glm::vec3 point) { transform().setPosition(point); }

void BezierRouteFollower::frameTick() {
    if (sequenceAllowed) start(flyRoute(routeToGo));
}

Sequence BezierRouteFollower::flyRoute(int routeNumber) {
    sequenceAllowed = false;
    // A chain without routes is a scene error: logged once, and the enemy stays where it is.
    if (routeNumber < 0 || routeNumber >= int(routes.size()))
        throw MissingReference("route " + std::to_string(routeNumber) + " of " + entity().name());
    // Read once: moving the route entity later changes only its next pass.
    const Entity& route = *routes[std::size_t(routeNumber)];
    const glm::vec2 p0 = route.child(0)->transform.position();
    const glm::vec2 p1 = route.child(1)->transform.position();
    const glm::vec2 p2 = route.child(2)->transform.position();
    const glm::vec2 p3 = route.child(3)->transform.position();

    // The parameter moves before the point is computed, so the first point is already past P0.
    while (tParam < 1.0f) {
        chooseSpeed();
        tParam += deltaTime() * speedModifier;
        catPosition = bezierPoint(p0, p1, p2, p3, tParam);
        flyTo(catPosition);
        co_await endOfFrame();
    }
    tParam = 0;
    routeToGo += 1;
    if (routeToGo > int(routes.size()) - 1) routeToGo = 0;
    sequenceAllowed = true;
}

}  // namespace iw
