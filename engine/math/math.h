#pragma once
// The game's shared spatial helpers: rotations from Euler angles, turning, and the two stepping
// rules every mover uses (the straight step and the damped smoothing step).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace iw {

// Degrees about x, y and z, composed z first, then x, then y.
glm::quat euler(glm::vec3 degrees);
inline glm::quat euler(float x, float y, float z) { return euler({x, y, z}); }
// Back to degrees in 0..360, the same composition.
glm::vec3 toEuler(glm::quat q);
// A rotation about z only, in degrees (counter-clockwise on screen).
glm::quat rotationZ(float degrees);
// The z angle of a rotation, degrees in -180..180 (for rotations about z).
float angleZ(glm::quat q);

// Local +z along `forward`, local +y as close to `up` as it can be.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
// Turns `from` towards `to` by at most `maxDegrees`.
glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees);
// Spherical interpolation with t kept within 0..1.
glm::quat slerp(glm::quat a, glm::quat b, float t);
// Angle between two rotations, degrees.
float angleBetween(glm::quat a, glm::quat b);

// Straight step: from p towards g by at most s. Lands exactly on g when p equals g, or when s >= 0
// and g is no farther than s; otherwise moves s along the line (a negative s moves away).
glm::vec3 moveTowards(glm::vec3 p, glm::vec3 g, float s);
glm::vec2 moveTowards(glm::vec2 p, glm::vec2 g, float s);
float moveTowards(float p, float g, float s);

// Damped smoothing step from c towards g with velocity state v, smoothing time T and step dt;
// never overshoots g (it lands on g and stops instead).
glm::vec3 smoothDamp(glm::vec3 c, glm::vec3 g, glm::vec3& v, float T, float dt);
float smoothDamp(float c, float g, float& v, float T, float dt);

// Linear interpolation with t kept within 0..1.
float lerp(float a, float b, float t);
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);
float clamp01(float t);

}  // namespace iw
