#pragma once
// Builds route entities for the route-follower tests: a parent whose first four children are P0..P3.

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "tests/support/probe.h"

namespace iw::test {

using ControlPoints = std::array<glm::vec2, 4>;

inline Entity& makeRoute(World& w, const std::string& name, const ControlPoints& p) {
    Entity& route = w.createEntity(name);
    for (std::size_t i = 0; i < 4; ++i) {
        Entity& point = w.createEntity(name + ".P" + std::to_string(i), &route);
        point.transform.setPosition({p[i], 0.0f});
    }
    return route;
}

// Evenly spaced points on a line: the curve is then linear in t, from `from` (t = 0) to `to` (t = 1).
inline ControlPoints straightRoute(glm::vec2 from, glm::vec2 to) {
    return {from, from + (to - from) / 3.0f, from + (to - from) * (2.0f / 3.0f), to};
}

}  // namespace iw::test
