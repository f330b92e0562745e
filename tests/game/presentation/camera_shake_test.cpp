#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"
#include "game/presentation/camera_shake.h"
#include "game/services/saved_keys.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

using Properties = CameraShake::Properties;

constexpr float kFrame = 1.0f / 30.0f;
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

Properties props(float angle, float strength, float speed, float duration, float noise, float damping,
                 float rotation) {
    Properties p;
    p.angle = angle;
    p.strength = strength;
    p.speed = speed;
    p.duration = duration;
    p.noisePercent = noise;
    p.dampingPercent = damping;
    p.rotationPercent = rotation;
    return p;
}

// The camera rests at its local origin under a rig that carries its placement in the scene.
struct CameraScene {
    QuietWorld w;
    Entity* rig = nullptr;
    Entity* camera = nullptr;
    CameraShake* shake = nullptr;

    CameraScene() {
        rig = &w.createEntity("cameraRig");
        rig->transform.setPosition({0, 0, -10});
        camera = &w.createEntity("camera", rig);
        shake = &camera->add<CameraShake>();
        w.frames(1);   // so the first step of a shake sees a real frame time
    }
    glm::vec3 position() const { return camera->transform.localPosition(); }
    glm::quat rotation() const { return camera->transform.localRotation(); }

    // True when no shake is driving the camera any more: a pose set by hand survives a few frames.
    bool shakeOver() {
        const glm::vec3 before = position();
        const glm::quat beforeRotation = rotation();
        const glm::vec3 marker(7, 7, 0);
        camera->transform.setLocalPosition(marker);
        w.frames(3);
        const bool over = position() == marker;
        camera->transform.setLocalPosition(before);
        camera->transform.setLocalRotation(beforeRotation);
        return over;
    }
};

TEST(CameraShake, DampingCurveValues) {
    struct Case {
        float x, p, expected;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 0.421875f},        // (1 - 0.25)^3
        {0.5f, 1.0f, 0.00402754f},      // exponent 0.25
        {0.25f, 0.5f, 0.49261953f},     // exponent 1.125
        {0.75f, 0.25f, 0.04745956f},    // exponent 1.5625
        {0.0f, 0.0f, 1.0f},   {0.0f, 1.0f, 1.0f},
        {1.0f, 0.0f, 0.0f},   {1.0f, 0.5f, 0.0f},   {1.5f, 0.0f, 0.0f}, {1.5f, 0.5f, 0.0f}, {1.5f, 1.0f, 0.0f},
        {-1.0f, 0.5f, 1.0f},  // x clamped to 0
        {0.5f, 3.0f, 0.00402754f}, {0.5f, -2.0f, 0.421875f},   // p clamped to 0..1
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraShake::DampingCurve(c.x, c.p), c.expected, 1e-6f) << c.x << ", " << c.p;
}

TEST(CameraShake, EndsExactlyAtRestAfterSwingingAroundTheOrigin) {
    CameraScene s;
    s.shake->StartShake(props(30, 0.3f, 40, 1, 0.5f, 0.5f, 1));
    float farthest = 0, tilt = 0;
    for (int i = 0; i < 40; ++i) {   // 1 s of swings and a frame or two to glide home
        farthest = std::max(farthest, glm::length(s.position()));
        tilt = std::max(tilt, angleBetween(s.rotation(), kNoRotation));
        EXPECT_EQ(s.position().z, 0.0f);
        s.w.frames(1);
    }
    EXPECT_GT(farthest, 0.2f);
    EXPECT_LE(farthest, 0.3f + 1e-5f);
    EXPECT_GT(tilt, 1.0f);
    EXPECT_LE(tilt, CameraShake::maxAngle + 0.01f);

    EXPECT_EQ(s.position(), glm::vec3(0.0f));
    EXPECT_LT(angleBetween(s.rotation(), kNoRotation), 1e-3f);
    EXPECT_EQ(s.camera->transform.position(), glm::vec3(0, 0, -10));
    EXPECT_TRUE(s.shakeOver());
}

// With a speed that reaches each waypoint in one frame, the first step lands on the first waypoint:
// the angle's direction at full strength, tilted about x by its y part and about y by its x part.
TEST(CameraShake, FirstSwingFollowsTheAngle) {
    struct Case {
        float angle;
        glm::vec3 waypoint;
        glm::vec3 tiltDegrees;
    };
    const Case cases[] = {
        {0, {2, 0, 0}, {0, 5, 0}},
        {90, {0, 2, 0}, {5, 0, 0}},
        {180, {-2, 0, 0}, {0, -5, 0}},
        {270, {0, -2, 0}, {-5, 0, 0}},
    };
    for (const Case& c : cases) {
        CameraScene s;
        s.shake->StartShake(props(c.angle, 2, 1000, 1, 0, 0, 0.5f));   // lands at once, in the call
        EXPECT_NEAR(glm::distance(s.position(), c.waypoint), 0.0f, 1e-5f) << c.angle;
        EXPECT_LT(angleBetween(s.rotation(), euler(c.tiltDegrees)), 1e-3f) << c.angle;
    }
}

TEST(CameraShake, WithoutNoiseItSwingsOnOneLineAndWithoutRotationNeverTilts) {
    CameraScene s;
    s.shake->StartShake(props(60, 1, 10, 1, 0, 0.3f, 0));
    const glm::vec3 line(std::cos(glm::radians(60.0f)), std::sin(glm::radians(60.0f)), 0);
    bool crossedOrigin = false;
    float lastAlong = 0;
    for (int i = 0; i < 45; ++i) {
        const glm::vec3 p = s.position();
        EXPECT_NEAR(glm::length(glm::cross(p, line)), 0.0f, 1e-5f);
        EXPECT_EQ(s.rotation(), kNoRotation);
        const float along = glm::dot(p, line);
        if (along * lastAlong < 0) crossedOrigin = true;
        lastAlong = along;
        s.w.frames(1);
    }
    EXPECT_TRUE(crossedOrigin);   // back and forth, not one way
    EXPECT_EQ(s.position(), glm::vec3(0.0f));
}

TEST(CameraShake, ANewShakeTakesOverFromTheCurrentPoseWithoutAJump) {
    CameraScene s;
    const float speed = 3;
    s.shake->StartShake(props(0, 1, speed, 10, 0.5f, 0, 1));   // long shake
    s.w.frames(7);
    ASSERT_GT(glm::length(s.position()), 0.1f);

    glm::vec3 before = s.position();
    s.shake->StartShake(props(200, 0.5f, speed, 0.5f, 0.5f, 0, 1));   // short one replaces it
    for (int i = 0; i < 60; ++i) {
        EXPECT_LE(glm::distance(s.position(), before), speed * kFrame + 1e-5f) << "frame " << i;
        before = s.position();
        s.w.frames(1);
    }
    // Only the short shake ran: 2 s later the camera is home and nothing moves it any more.
    EXPECT_EQ(s.position(), glm::vec3(0.0f));
    EXPECT_TRUE(s.shakeOver());
}

TEST(CameraShake, StrengthZeroMovesNothingAndEndsAfterOneFrame) {
    CameraScene s;
    s.shake->StartShake(props(45, 0, 10, 1, 0.5f, 0.5f, 1));
    EXPECT_EQ(s.position(), glm::vec3(0.0f));
    EXPECT_EQ(s.rotation(), kNoRotation);
    s.w.frames(1);
    EXPECT_TRUE(s.shakeOver());
}

TEST(CameraShake, TimeScaleZeroHoldsThePose) {
    CameraScene s;
    s.shake->StartShake(props(10, 0.5f, 5, 1, 0.3f, 0.5f, 1));
    s.w.frames(5);
    const glm::vec3 held = s.position();
    const glm::quat heldRotation = s.rotation();
    ASSERT_GT(glm::length(held), 0.05f);

    s.w.setTimeScale(0);
    s.w.frames(30);
    EXPECT_EQ(s.position(), held);
    EXPECT_EQ(s.rotation(), heldRotation);

    s.w.setTimeScale(1);
    s.w.frames(60);
    EXPECT_EQ(s.position(), glm::vec3(0.0f));
    EXPECT_TRUE(s.shakeOver());
}

TEST(CameraShake, SpaceKeyStartsTheTestShake) {
    CameraScene s;
    s.shake->testProperties = props(0, 1, 5, 1, 0, 0, 0);
    s.w.frames(3);
    EXPECT_EQ(s.position(), glm::vec3(0.0f));
    s.w.input().pressKey(Key::Space);
    s.w.frames(1);
    EXPECT_GT(s.position().x, 0.1f);
    s.w.input().releaseKey(Key::Space);
    s.w.frames(60);
    EXPECT_EQ(s.position(), glm::vec3(0.0f));
}

// A record with no duration or no speed could never settle; it puts the camera back at rest.
TEST(CameraShake, RecordThatCannotSettleReturnsTheCameraToRest) {
    for (const Properties& bad : {Properties{}, props(0, 1, 0, 1, 0, 0, 1), props(0, 1, 5, 0, 0, 0, 1),
                                  props(0, 1, -5, 1, 0, 0, 1), props(0, 1, 5, -1, 0, 0, 1)}) {
        CameraScene s;
        s.shake->StartShake(props(0, 1, 5, 5, 0, 0, 1));
        s.w.frames(4);
        ASSERT_GT(glm::length(s.position()), 0.1f);
        s.shake->StartShake(bad);
        EXPECT_EQ(s.position(), glm::vec3(0.0f));
        EXPECT_EQ(s.rotation(), kNoRotation);
        EXPECT_TRUE(s.shakeOver());
    }
}

// The player's reduced-shake setting, read when the camera is created: every shake swings and tilts
// by a quarter as much, and still ends at rest.
TEST(CameraShake, TheReducedShakeSettingScalesTheSwingsAndTheTilt) {
    auto farthest = [](bool reduced) {
        QuietWorld w;
        w.store().setInt(keys::ReducedShake, reduced ? 1 : 0);
        Entity& rig = w.createEntity("cameraRig");
        Entity& camera = w.createEntity("camera", &rig);
        CameraShake& shake = camera.add<CameraShake>();
        w.frames(1);
        shake.StartShake(props(30, 0.4f, 40, 1, 0, 0.5f, 1));
        glm::vec2 most(0.0f);   // distance, tilt
        for (int i = 0; i < 45; ++i) {
            most.x = std::max(most.x, glm::length(camera.transform.localPosition()));
            most.y = std::max(most.y, angleBetween(camera.transform.localRotation(), kNoRotation));
            w.frames(1);
        }
        EXPECT_EQ(camera.transform.localPosition(), glm::vec3(0.0f));
        return most;
    };
    const glm::vec2 full = farthest(false), reduced = farthest(true);
    EXPECT_GT(full.x, 0.3f);
    EXPECT_NEAR(reduced.x, full.x * CameraShake::reducedShakeScale, 1e-4f);
    EXPECT_NEAR(reduced.y, full.y * CameraShake::reducedShakeScale, 0.05f);
}

}  // namespace
}  // namespace iw::test
