/*
 * Checks a cubic Bezier evaluator against hand-worked points, then the spheres and handle lines a
 * route draws from its four control points. The evaluator is tested first because the drawing test
 * takes its expected sphere positions from it. Results must lie on the z = 0 plane even when the
 * markers do not.
 */
#include <array>

#include <gtest/gtest.h>

#include "game/enemies/route.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// The tolerance covers x and y only; z must match exactly.
void expectNear(glm::vec3 actual, glm::vec3 expected, float within = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_EQ(actual.z, expected.z);
}

struct Curve {
    const char* name;
    glm::vec2 p0, p1, p2, p3;
};

// In the third row all four points coincide, so every t must give that same point.
const Curve kCurves[] = {
    {"S bend", {-3, 5}, {3, 4}, {-3, 1}, {2, -2}},
    {"loop back", {0, 0}, {4, 4}, {-4, 4}, {0, 0}},
    {"straight", {1, 1}, {1, 1}, {1, 1}, {1, 1}},
    {"off centre", {10.5f, -7.25f}, {12, -3}, {8, 2.5f}, {9.75f, 6}},
};

TEST(Route, BezierPointMatchesTheCubicAtStartMiddleAndEnd) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        expectNear(bezierPoint(c.p0, c.p1, c.p2, c.p3, 0.0f), {c.p0, 0});
        // At one half the weights are 1/8, 3/8, 3/8, 1/8.
        expectNear(bezierPoint(c.p0, c.p1, c.p2, c.p3, 0.5f), {(c.p0 + 3.0f * c.p1 + 3.0f * c.p2 + c.p3) / 8.0f, 0});
        expectNear(bezierPoint(c.p0, c.p1, c.p2, c.p3, 1.0f), {c.p3, 0});
    }
}

TEST(Route, BezierPointCarriesOnPastTheEndUnclamped) {
    // Evenly spaced points on a line make the curve linear in t, so t = 1.1 lies a tenth beyond P3.
    expectNear(bezierPoint({0, 3}, {0, 1}, {0, -1}, {0, -3}, 1.1f), {0, -3.6f, 0});
    // The same line is y = 3 - 6t, which gives 6 at t = -0.5.
    expectNear(bezierPoint({0, 3}, {0, 1}, {0, -1}, {0, -3}, -0.5f), {0, 6, 0});
}

TEST(Route, DrawsTwentySpheresAlongTheCurveAndBothHandleLines) {
    QuietWorld w;
    // Three markers sit on differing depths, yet the handle lines below are expected at z = 0.
    const std::array<glm::vec3, 4> at{{{-2, 4, 0.5f}, {2, 4, 0}, {-2, 0, 0}, {2, 0, -1}}};
    Entity& e = w.createEntity("route");
    Route& route = e.add<Route>();
    for (std::size_t i = 0; i < 4; ++i) {
        Entity& marker = w.createEntity("P" + std::to_string(i), &e);
        marker.transform.setPosition(at[i]);
        route.controlPoints[i] = &marker;
    }
    const RouteGizmos g = route.drawGizmos();
    EXPECT_EQ(g.sphereRadius, 0.25f);
    ASSERT_EQ(g.spheres.size(), 20u);   // the 21st, at t = 1, falls to single-precision accumulation
    // Here t is a product, not a running sum, hence the wider tolerance.
    for (std::size_t k = 0; k < g.spheres.size(); ++k)
        expectNear(g.spheres[k], bezierPoint(at[0], at[1], at[2], at[3], 0.05f * float(k)), 1e-4f);
    expectNear(g.lines[0][0], {-2, 4, 0});
    expectNear(g.lines[0][1], {2, 4, 0});
    expectNear(g.lines[1][0], {-2, 0, 0});
    expectNear(g.lines[1][1], {2, 0, 0});
}

}  // namespace
}  // namespace iw::test
