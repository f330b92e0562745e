/*
 * Checks the bounds of Random's whole-number and real draws, its points in the unit circle, and
 * that equal seeds repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace iw {
namespace {

TEST(Random, WholeNumbersExcludeTheUpperBoundRealsIncludeBoth) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // An empty range returns its lower bound; -3 to -2 holds just -3.
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(-3, -2), -3);
    // Starting at the opposite ends lets the draws pull both towards the true extremes.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = r.range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1 - 1e-3f);
    for (int i = 0; i < 1000; ++i) ASSERT_LE(glm::length(r.insideUnitCircle()), 1.0f);
}

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace
}  // namespace iw
