#include "engine/core/random.h"

namespace iw {

int Random::range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a));
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    do x = next();
    while (x >= limit);
    return int(std::int64_t(a) + std::int64_t(x % span));
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return float(next() >> 40) / float((1u << 24) - 1);
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace iw
