#pragma once
// The run's one seeded generator. Whole-number draws exclude the upper bound, real draws include
// both ends. Draws are computed from the raw generator so a seed gives the same run everywhere.

#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace iw {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen(seed), seeded(seed) {}
    void seed(std::uint64_t s) {
        gen.seed(s);
        seeded = s;
        drawn = 0;
    }

    // The generator's state in two numbers: the last seed and the raw draws since. Replays hash it.
    std::uint64_t lastSeed() const { return seeded; }
    std::uint64_t draws() const { return drawn; }

    // Uniform over a .. b-1; a when b <= a.
    int range(int a, int b);
    // Uniform over a .. b, both ends included.
    float range(float a, float b);
    // Uniform in 0 .. 1, both ends included.
    float value();
    // Uniform inside the unit disc.
    glm::vec2 insideUnitCircle();

private:
    std::uint64_t next() {
        ++drawn;
        return gen();
    }

    std::mt19937_64 gen;
    std::uint64_t seeded;
    std::uint64_t drawn = 0;
};

}  // namespace iw
