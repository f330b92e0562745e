#include "game/presentation/camera_shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "game/services/saved_keys.h"

namespace iw {

float CameraShake::DampingCurve(float x, float dampingPercent) {
    x = std::clamp(x, 0.0f, 1.0f);
    dampingPercent = std::clamp(dampingPercent, 0.0f, 1.0f);
    const float e = 2.0f - 1.75f * dampingPercent;
    const float rest = 1.0f - std::pow(x, e);
    return rest * rest * rest;
}

void CameraShake::onCreate() {
    if (world().store().getInt(keys::ReducedShake) == 1) shakeScale = reducedShakeScale;
}

void CameraShake::StartShake(Properties properties) {
    // The player's setting softens the swings and the tilt alike; the timing stays the caller's.
    properties.strength *= shakeScale;
    properties.rotationPercent *= shakeScale;
    // Only one shake at a time: the old one stops where it is and the new one moves on from that pose.
    stopAllSequences();
    ++currentShake;
    start(Shake(properties));
}

Sequence CameraShake::Shake(Properties p) {
    constexpr float pi = std::numbers::pi_v<float>;
    Transform& camera = transform();

    // A record that can never die down or never move (no duration, no speed) is no shake:
    // the camera goes back to rest instead of freezing off its origin or drifting forever.
    if (!(p.duration > 0.0f) || !(p.speed > 0.0f)) {
        camera.setLocalPosition(glm::vec3(0.0f));
        camera.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        co_return;
    }

    float completion = 0.0f;
    float moved = 0.0f;   // progress from the previous waypoint to the current one, 0..1
    float theta = p.angle * pi / 180.0f - pi;
    glm::vec3 previous(0.0f), waypoint(0.0f);
    float distance = 0.0f;
    glm::quat fromRotation(1.0f, 0.0f, 0.0f, 0.0f), toRotation(1.0f, 0.0f, 0.0f, 0.0f);

    for (;;) {
        if (moved >= 1.0f || completion == 0.0f) {
            const float k = DampingCurve(completion, p.dampingPercent);
            // Each swing lies roughly opposite the last one.
            theta += pi + (random().value() - 0.5f) * pi * p.noisePercent;
            waypoint = glm::vec3(std::cos(theta), std::sin(theta), 0.0f) * p.strength * k;
            previous = camera.localPosition();
            distance = glm::length(waypoint - previous);
            // Tilt about x by the swing's y and about y by its x, so the camera leans into it.
            glm::vec3 tilt(waypoint.y, waypoint.x, 0.0f);
            const float len = glm::length(tilt);
            tilt = len > 0.00001f ? tilt / len : glm::vec3(0.0f);
            toRotation = euler(tilt * p.rotationPercent * k * maxAngle);
            fromRotation = camera.localRotation();
            moved = 0.0f;
        }

        const float dt = deltaTime();
        completion += dt / p.duration;
        moved = distance == 0.0f ? 1.0f : moved + dt / distance * p.speed;

        const float t = std::clamp(moved, 0.0f, 1.0f);
        camera.setLocalPosition(previous + (waypoint - previous) * t);
        camera.setLocalRotation(slerp(fromRotation, toRotation, t));

        co_await nextFrame();
        if (distance <= 0.0f) co_return;
    }
}

void CameraShake::frameTick() {
    if (world().input().keyDown(Key::Space)) StartShake(testProperties);
}

}  // namespace iw
