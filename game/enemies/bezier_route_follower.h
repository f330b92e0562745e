#pragma once
// Shared by the enemies that fly a chain of cubic Bézier routes, one after another and then from the
// first again, one curve step per frame.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class BezierRouteFollower : public Component {
public:
    std::vector<Handle<Entity>> routes;   // the chain; each route entity's first four children are P0..P3

protected:
    // Creation: the first route, from the start of the curve.
    void onCreate() override;
    // Before each step: picks the parameter speed (BezzierFollow switches it by height).
    virtual void chooseSpeed() {}
    // Puts the enemy on the step's curve point (SnakeMoveController turns its nose there first).
    virtual void flyTo(glm::vec3 point);

    int routeToGo = 0;                    // the route to fly next
    float tParam = 0;                     // curve parameter of the running route, from 0 upwards
    glm::vec3 catPosition{0.0f};          // the last point computed on the curve (z always 0)
    float speedModifier = 0;              // parameter units per second; a route lasts about 1/speedModifier s
    bool sequenceAllowed = true;          // no route is running

private:
    void frameTick() override;

    // Flies one route: a step at once, one more at the end of that frame, then one at the end of
    // every frame until a step finds the parameter at 1 or beyond.
    Sequence flyRoute(int routeNumber);
};

}  // namespace iw
