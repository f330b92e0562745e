#include "game/presentation/random_spin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/math.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kFrame = 1.0f / 32.0f;   // exact in binary, so the game clock lands on frame boundaries

// Degrees the spinner turned in each of `frames` frames (the scene draws no other random numbers).
std::vector<float> turnsPerFrame(QuietWorld& w, Entity& e, int frames) {
    std::vector<float> turns;
    float before = angleZ(e.transform.rotation());
    for (int i = 0; i < frames; ++i) {
        w.frames(1, kFrame);
        const float now = angleZ(e.transform.rotation());
        float d = now - before;
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        turns.push_back(d);
        before = now;
    }
    return turns;
}

// Runs of frames that turned at the same speed: {speed in degrees per second, frames}.
std::vector<std::pair<float, int>> spins(const std::vector<float>& turns) {
    std::vector<std::pair<float, int>> out;
    for (float t : turns) {
        const float speed = t / kFrame;
        if (!out.empty() && std::abs(out.back().first - speed) < 0.05f)
            ++out.back().second;
        else
            out.emplace_back(speed, 1);
    }
    return out;
}

TEST(RandomSpin, SpinsWithoutRestAtANewSpeedEveryFourToEightSeconds) {
    QuietWorld w;
    Entity& e = w.createEntity("prop");
    e.add<RandomSpin>();
    const auto found = spins(turnsPerFrame(w, e, 60 * 32));

    // The same seed gives the same first draws: the speed, then the length of the spin.
    Random same(1);
    const float firstSpeed = same.range(50.0f, -50.0f);
    const float firstLength = same.range(4.0f, 8.0f);
    ASSERT_GE(found.size(), 8u);
    EXPECT_NEAR(found[0].first, firstSpeed, 0.05f);
    // It turns in the frame it starts and in the frame whose clock reaches the end of the spin.
    EXPECT_EQ(found[0].second, int(std::ceil(firstLength / kFrame)) + 1);

    for (std::size_t i = 0; i + 1 < found.size(); ++i) {   // the last spin is cut off by the test's end
        EXPECT_GE(found[i].first, -50.05f);
        EXPECT_LE(found[i].first, 50.05f);
        EXPECT_GE(found[i].second, int(4.0f / kFrame) + 1) << "spin " << i;
        EXPECT_LE(found[i].second, int(8.0f / kFrame) + 1) << "spin " << i;
    }
    const bool bothWays = std::any_of(found.begin(), found.end(), [](auto& s) { return s.first > 0; }) &&
                          std::any_of(found.begin(), found.end(), [](auto& s) { return s.first < 0; });
    EXPECT_TRUE(bothWays);
}

struct SpeedRange {
    float minRotationSpeed, maxRotationSpeed;
};

class RandomSpinSpeeds : public ::testing::TestWithParam<SpeedRange> {};

TEST_P(RandomSpinSpeeds, EverySpeedLiesBetweenTheTwoSettings) {
    const SpeedRange r = GetParam();
    QuietWorld w;
    Entity& e = w.createEntity("prop");
    RandomSpin& spin = e.add<RandomSpin>();
    spin.minRotationSpeed = r.minRotationSpeed;
    spin.maxRotationSpeed = r.maxRotationSpeed;
    const float lo = std::min(r.minRotationSpeed, r.maxRotationSpeed);
    const float hi = std::max(r.minRotationSpeed, r.maxRotationSpeed);
    for (float turn : turnsPerFrame(w, e, 40 * 32)) {
        EXPECT_GE(turn / kFrame, lo - 0.05f);
        EXPECT_LE(turn / kFrame, hi + 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, RandomSpinSpeeds,
                         ::testing::Values(SpeedRange{50, -50}, SpeedRange{10, 20}, SpeedRange{-30, -5},
                                           SpeedRange{0, 0}));

}  // namespace
}  // namespace iw::test
