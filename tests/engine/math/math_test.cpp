/*
 * Checks the vector, smoothing and rotation helpers against values worked out by hand or by a
 * second formula. Vectors are compared component by component within a tolerance. Rotations are
 * compared by the angle between them, because different quaternions or Euler triples can describe
 * the same rotation.
 */
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "engine/math/math.h"

namespace iw {
namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(StraightStep, Cases) {
    struct Case {
        glm::vec3 p, g;
        float s;
        glm::vec3 expected;
    };
    // The goal (3, 4, 0) is 5 away, so a step of 1 covers a fifth of the way, (0.6, 0.8, 0), and a
    // step of 5 or more lands on it.
    for (const Case& c : {
             Case{{0, 0, 0}, {0, 0, 0}, 1.0f, {0, 0, 0}},     // already there
             Case{{0, 0, 0}, {3, 4, 0}, 5.0f, {3, 4, 0}},     // exactly reachable
             Case{{0, 0, 0}, {3, 4, 0}, 9.0f, {3, 4, 0}},     // overshoot lands on the target
             Case{{0, 0, 0}, {3, 4, 0}, 1.0f, {0.6f, 0.8f, 0}},
             Case{{0, 0, 0}, {3, 4, 0}, 0.0f, {0, 0, 0}},
             Case{{0, 0, 0}, {3, 4, 0}, -1.0f, {-0.6f, -0.8f, 0}},   // a negative step moves away
             Case{{1, 1, 1}, {1, 1, 1}, -1.0f, {1, 1, 1}},            // equal wins over a negative step
         }) {
        expectNear(moveTowards(c.p, c.g, c.s), c.expected);
    }
    EXPECT_EQ(moveTowards(2.0f, 5.0f, 1.0f), 3.0f);
    EXPECT_EQ(moveTowards(2.0f, 5.0f, 7.0f), 5.0f);
}

TEST(DampedSmoothingStep, MatchesTheWrittenRule) {
    struct Case {
        glm::vec3 c, g, v;
        float T, dt;
    };
    for (const Case& k : {Case{{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 0.5f, 1.0f / 30},
                          Case{{0, 0, 0}, {0, -4, 0}, {1, 2, 0}, 0.3f, 0.02f},
                          Case{{5, 5, 0}, {0, 0, 0}, {0, 0, 0}, 0.0f, 0.02f}}) {   // T clamped to 0.0001
        // The rule, written out step by step.
        float T = std::max(0.0001f, k.T), omega = 2 / T, x = omega * k.dt;
        // In the first case omega is 4 and x about 0.133, so kk is about 0.875 and the new
        // position about 0.08 on the way to 10.
        float kk = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
        glm::vec3 d = k.c - k.g, temp = (k.v + omega * d) * k.dt;
        glm::vec3 v = (k.v - omega * temp) * kk, p = k.g + (d + temp) * kk;
        // A positive product means that the new position lies past the goal as seen from the
        // start. It is then set to the goal, and the velocity is cleared so that it cannot carry
        // on beyond it.
        if (glm::dot(k.g - k.c, p - k.g) > 0) p = k.g, v = glm::vec3(0);

        // smoothDamp() updates the velocity in place, so it gets a copy and the case stays
        // unchanged.
        glm::vec3 vel = k.v;
        expectNear(smoothDamp(k.c, k.g, vel, k.T, k.dt), p);
        expectNear(vel, v);
    }
}

TEST(DampedSmoothingStep, OvershootLandsOnTheTargetAndStops) {
    glm::vec3 v{100, 0, 0};   // fast enough to pass the target in one step
    // Without the overshoot rule this step would end near x = 2.03, well past the goal at 1.
    glm::vec3 p = smoothDamp({0, 0, 0}, {1, 0, 0}, v, 0.1f, 0.1f);
    expectNear(p, {1, 0, 0});
    expectNear(v, {0, 0, 0});
    // Converges without passing the target.
    glm::vec3 c{0, 0, 0}, vel{0, 0, 0};
    // The velocity is carried from call to call. 200 steps of 1/30 s are about 6.7 s, many times
    // the smoothing time of 0.2.
    for (int i = 0; i < 200; ++i) {
        c = smoothDamp(c, {2, 0, 0}, vel, 0.2f, 1.0f / 30);
        EXPECT_LE(c.x, 2.0f);
    }
    EXPECT_NEAR(c.x, 2.0f, 1e-3f);
}

TEST(Rotations, EulerComposesZThenXThenY) {
    // z turns +x toward +y: local up becomes (-sin a, cos a, 0).
    expectNear(euler(0, 0, 30) * glm::vec3(0, 1, 0), {-std::sin(glm::radians(30.0f)), std::cos(glm::radians(30.0f)), 0});
    glm::quat q = euler(20, 40, 60);
    // The rightmost factor acts first, so this turns about z, then x, then y.
    glm::quat manual = euler(0, 40, 0) * euler(20, 0, 0) * euler(0, 0, 60);
    EXPECT_NEAR(angleBetween(q, manual), 0.0f, 1e-3f);
    for (glm::vec3 e : {glm::vec3(20, 40, 60), glm::vec3(0, 0, 270), glm::vec3(350, 10, 90), glm::vec3(0, 180, 0)})
        EXPECT_NEAR(angleBetween(euler(toEuler(euler(e))), euler(e)), 0.0f, 0.05f) << e.x << " " << e.y << " " << e.z;
    // toEuler() gives -90 back as 270, while angleZ() below keeps the sign.
    expectNear(toEuler(euler(0, 0, -90)), {0, 0, 270}, 1e-3f);
    EXPECT_NEAR(angleZ(rotationZ(-45)), -45.0f, 1e-4f);
}

TEST(Rotations, LookAtRotateTowardsAndSlerp) {
    glm::quat look = lookRotation({1, 0, 0}, {0, 1, 0});
    expectNear(look * glm::vec3(0, 0, 1), {1, 0, 0});
    expectNear(look * glm::vec3(0, 1, 0), {0, 1, 0});
    glm::quat a = rotationZ(0), b = rotationZ(90);
    EXPECT_NEAR(angleBetween(rotateTowards(a, b, 30), rotationZ(30)), 0.0f, 1e-3f);
    // The limit of 300 exceeds the 90 degrees between the two, so the turn stops at b.
    EXPECT_NEAR(angleBetween(rotateTowards(a, b, 300), b), 0.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(slerp(a, b, 0.5f), rotationZ(45)), 0.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(slerp(a, b, 2.0f), b), 0.0f, 1e-3f) << "t is kept within 0..1";
}

}  // namespace
}  // namespace iw
