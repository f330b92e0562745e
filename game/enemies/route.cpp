#include "game/enemies/route.h"

namespace iw {

glm::vec3 bezierPoint(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
    const float u = 1.0f - t;
    const glm::vec2 p = u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
    return {p, 0.0f};
}

RouteGizmos Route::drawGizmos() {
    glm::vec2 p[4];
    for (std::size_t i = 0; i < 4; ++i) p[i] = glm::vec2(controlPoints[i]->transform.position());
    RouteGizmos out;
    // t accumulates in single precision and passes 1 just before the last sphere, so there are 20.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        gizmosPosition = glm::vec2(bezierPoint(p[0], p[1], p[2], p[3], t));
        out.spheres.emplace_back(gizmosPosition, 0.0f);
    }
    out.lines[0] = {glm::vec3(p[0], 0.0f), glm::vec3(p[1], 0.0f)};
    out.lines[1] = {glm::vec3(p[2], 0.0f), glm::vec3(p[3], 0.0f)};
    return out;
}

}  // namespace iw
