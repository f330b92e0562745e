/*
 * Converts between Euler angles in degrees and quaternions, turns and blends rotations, and steps
 * values towards a goal. rotateTowards() measures the turn with angleBetween() and hands slerp()
 * the fraction allowed. The functions keep no state of their own: smoothDamp() carries its
 * velocity in the caller's v, which must be passed back on the next step.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace iw {

glm::quat euler(glm::vec3 d) {
    const glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

glm::vec3 toEuler(glm::quat q) {
    // For R = Ry Rx Rz: R12 = -sin x, R02 / R22 = tan y, R10 / R11 = tan z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));   // m[column][row]
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {   // gimbal lock: put all of the turn into y
        // With x at 90 or -90 degrees, y and z turn about the same line and only their combination
        // is known; with z at 0 the first column is (cos y, 0, -sin y).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

glm::quat rotationZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

float angleZ(glm::quat q) {
    float a = glm::degrees(2.0f * std::atan2(q.z, q.w));
    // The doubled arctangent spans -360 to 360: z = 0, w = -1 gives 360, which becomes 0.
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {   // up parallel to forward: any perpendicular will do
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float angleBetween(glm::quat a, glm::quat b) {
    // q and -q are the same rotation, hence the absolute value; a dot product rounded above 1
    // would make acos return NaN.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat slerp(glm::quat a, glm::quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= 1e-6f) return to;
    // Rotations 90 degrees apart with a limit of 30 give t = 1/3.
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

template <class V>
static V straightStep(V p, V g, float s) {
    const V d = g - p;
    const float dist = glm::length(d);
    // The zero distance test stands apart from s, so a negative s cannot lead to a division by
    // zero.
    if (dist == 0.0f || (s >= 0.0f && dist <= s)) return g;
    return p + d / dist * s;
}

glm::vec3 moveTowards(glm::vec3 p, glm::vec3 g, float s) { return straightStep(p, g, s); }
glm::vec2 moveTowards(glm::vec2 p, glm::vec2 g, float s) { return straightStep(p, g, s); }
float moveTowards(float p, float g, float s) {
    const float dist = std::abs(g - p);
    if (dist == 0.0f || (s >= 0.0f && dist <= s)) return g;
    return p + (g > p ? s : -s);
}

glm::vec3 smoothDamp(glm::vec3 c, glm::vec3 g, glm::vec3& v, float T, float dt) {
    T = std::max(0.0001f, T);
    const float omega = 2.0f / T;
    const float x = omega * dt;
    // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 d = c - g;
    const glm::vec3 temp = (v + omega * d) * dt;
    v = (v - omega * temp) * k;
    glm::vec3 p = g + (d + temp) * k;
    // A positive dot product means p lies past g as seen from c: c = 0, g = 10, p = 10.5 gives 5.
    if (glm::dot(g - c, p - g) > 0.0f) {
        p = g;
        v = glm::vec3(0.0f);
    }
    return p;
}

float smoothDamp(float c, float g, float& v, float T, float dt) {
    glm::vec3 v3{v, 0, 0};
    const float p = smoothDamp(glm::vec3{c, 0, 0}, glm::vec3{g, 0, 0}, v3, T, dt).x;
    v = v3.x;
    return p;
}

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * clamp01(t); }

}  // namespace iw
