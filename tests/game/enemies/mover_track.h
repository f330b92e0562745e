#pragma once
// Records a mover's flight tick by tick, for the mover tests.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/entity.h"
#include "tests/support/probe.h"

namespace iw::test {

struct Tick {
    glm::vec3 before, after;
    bool still() const { return before == after; }
};

// Steps n frames of dt and writes down where the entity was before and after each.
inline std::vector<Tick> track(QuietWorld& w, Entity& e, int n, float dt = 1.0f / 30.0f) {
    std::vector<Tick> ticks;
    for (int i = 0; i < n; ++i) {
        const glm::vec3 before = e.transform.position();
        w.step(dt);
        ticks.push_back({before, e.transform.position()});
    }
    return ticks;
}

// The index of the point closer than `within`, or -1.
inline int pointAt(glm::vec3 p, const std::vector<glm::vec3>& points, float within) {
    for (std::size_t i = 0; i < points.size(); ++i)
        if (glm::distance(p, points[i]) < within) return int(i);
    return -1;
}

// 0, 1, ..., n-1, 0, 1, ... of the given length.
inline std::vector<int> cycle(int n, std::size_t length) {
    std::vector<int> out;
    for (std::size_t i = 0; i < length; ++i) out.push_back(int(i % std::size_t(n)));
    return out;
}

}  // namespace iw::test
