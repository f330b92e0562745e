#include "game/bosses/move_boss_three_tourette.h"

#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 32.0f;   // exact in binary: whole sways end on known ticks

struct Sway {
    QuietWorld w;
    Entity* turret = nullptr;
    MoveBossThreeTourette* mover = nullptr;

    explicit Sway(unsigned long long seed, const std::function<void(MoveBossThreeTourette&)>& setUp = {}) {
        w.random().seed(seed);
        World::BuildScope build(w);
        turret = &w.createEntity("Turret");
        turret->transform.setPosition({3.0f, 1.5f, 0.25f});
        mover = &turret->add<MoveBossThreeTourette>();
        if (setUp) setUp(*mover);
    }

    // The turret's x after each of the next n frames.
    std::vector<float> track(int n) {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            w.frames(1, kDt);
            xs.push_back(turret->transform.position().x);
        }
        return xs;
    }
};

// Length in ticks of the run of equal values starting at `from`.
int runLength(const std::vector<float>& xs, std::size_t from) {
    std::size_t i = from;
    while (i < xs.size() && xs[i] == xs[from]) ++i;
    return int(i - from);
}

TEST(MoveBossThreeTourette, SwaysLinearlyFromEndTwoToEndOneAndLandsExactly) {
    struct Row {
        const char* name;
        float minMove, maxMove, x1, x2;
        int arrivalTick;   // tick (0-based) whose t is exactly 1
    };
    const Row rows[] = {
        {"defaults", 2.0f, 5.0f, 0.4f, -0.15f, 96},   // 3 s sway
        {"scene values", 1.0f, 2.0f, 2.0f, -2.0f, 32},   // 1 s sway
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sway s(7, [&](MoveBossThreeTourette& m) {
            m.minMoveInterval = row.minMove;
            m.maxMoveInterval = row.maxMove;
            m.targetXPosition1 = row.x1;
            m.targetXPosition2 = row.x2;
        });
        const std::vector<float> xs = s.track(row.arrivalTick + 1);
        EXPECT_EQ(xs.front(), row.x2);   // snaps to end 2 in its first frame, wherever the scene put it
        const float duration = row.maxMove - row.minMove;
        for (int k = 0; k < row.arrivalTick; ++k) {
            const float t = k * kDt / duration;
            EXPECT_NEAR(xs[k], row.x2 + (row.x1 - row.x2) * t, 1e-5f) << k;
            EXPECT_LT(xs[k], row.x1) << k;
        }
        EXPECT_EQ(xs.back(), row.x1);   // exactly the end, no overshoot
        // y and z are never touched.
        EXPECT_EQ(s.turret->transform.position().y, 1.5f);
        EXPECT_EQ(s.turret->transform.position().z, 0.25f);
    }
}

TEST(MoveBossThreeTourette, SwayOverridesOtherSidewaysMotion) {
    Sway s(3);
    s.track(48);   // half way: t = 0.5 in the next tick
    s.turret->transform.setPosition({9.0f, 1.5f, 0.25f});
    const std::vector<float> xs = s.track(1);
    EXPECT_NEAR(xs[0], -0.15f + 0.55f * 0.5f, 1e-6f);
}

TEST(MoveBossThreeTourette, PausesTwoToFiveSecondsAtEachEndThenSwaysBack) {
    std::set<int> pauses;
    for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull, 5ull, 6ull, 7ull, 8ull}) {
        SCOPED_TRACE(seed);
        Sway s(seed);
        const std::vector<float> xs = s.track(32 * 40);
        ASSERT_EQ(xs[96], 0.4f);
        // At x = 0.4: the arrival tick, the pause ticks, and the first tick of the way back (t = 0).
        const int atEnd = runLength(xs, 96);
        const int pauseTicks = atEnd - 2;
        EXPECT_GE(pauseTicks * kDt, 2.0f);
        EXPECT_LE(pauseTicks * kDt, 5.0f + kDt);
        pauses.insert(pauseTicks);
        // The way back runs from end 1 to end 2, lands there exactly, and pauses again.
        const std::size_t back = 96 + std::size_t(atEnd) - 1;
        EXPECT_LT(xs[back + 1], 0.4f);
        EXPECT_EQ(xs[back + 96], -0.15f);
        EXPECT_GT(xs[back + 95], -0.15f);
        const int secondPause = runLength(xs, back + 96) - 2;
        EXPECT_GE(secondPause * kDt, 2.0f);
        EXPECT_LE(secondPause * kDt, 5.0f + kDt);
        // Never outside the two ends, and each reached again and again.
        int ends = 0;
        for (float x : xs) {
            EXPECT_GE(x, -0.15f);
            EXPECT_LE(x, 0.4f);
            if (x == -0.15f || x == 0.4f) ++ends;
        }
        EXPECT_GT(ends, 4 * 64);
    }
    EXPECT_GT(pauses.size(), 1u);   // the pause is drawn, not fixed
}

TEST(MoveBossThreeTourette, NoSwayDurationJumpsBetweenTheEndsInsteadOfLeavingThePath) {
    Sway s(5, [](MoveBossThreeTourette& m) {
        m.minMoveInterval = 3.0f;
        m.maxMoveInterval = 3.0f;
        m.minWaitTimeAtTarget = 0.5f;
        m.maxWaitTimeAtTarget = 0.5f;
    });
    const std::vector<float> xs = s.track(32 * 3);
    std::set<float> seen(xs.begin(), xs.end());
    EXPECT_EQ(seen, (std::set<float>{0.4f, -0.15f}));
}

// Intervals the wrong way round give a negative duration: t is clamped to 0 on every tick, so the
// turret holds at the start of its first sway and never reaches the end.
TEST(MoveBossThreeTourette, ANegativeSwayDurationHoldsAtTheStartOfTheSway) {
    Sway s(5, [](MoveBossThreeTourette& m) {
        m.minMoveInterval = 5.0f;
        m.maxMoveInterval = 2.0f;
    });
    const std::vector<float> xs = s.track(32 * 10);
    std::set<float> seen(xs.begin(), xs.end());
    EXPECT_EQ(seen, (std::set<float>{-0.15f}));
}

}  // namespace
}  // namespace iw::test
