/*
 * Checks how EyeLookAt turns a rigid body toward the player by setting its angular velocity.
 * EyeScene places the player at an offset from the eye, and the tests step the world and read the
 * turn rate or the resulting heading. The rate follows the sine of the angle off the player, so it
 * falls to zero both when facing the player and when facing exactly away.
 */
#include "game/enemies/eye_look_at.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/game/enemies/hunter_scene.h"

namespace iw::test {
namespace {

struct EyeScene {
    QuietWorld w;
    Handle<Entity> player, eye;
    Rigidbody2D* body = nullptr;

    EyeScene(glm::vec2 offset, float angle = 0.0f) {   // offset: player minus eye
        World::BuildScope scope(w);
        const glm::vec2 eyeAt{0.0f, 2.0f};
        player = makePlayer(w, eyeAt + offset);
        Entity& e = w.createEntity("eye");
        e.transform.setPositionAndRotation({eyeAt, 0.0f}, rotationZ(angle));
        body = &e.add<Rigidbody2D>();
        body->setBodyType(BodyType::Dynamic);
        e.add<EyeLookAt>().rb = body;
        eye = e;
    }
};

// The eye's up axis is +y; the player sits 5 units away in the given direction.
TEST(EyeLookAt, TurnsAtRotateSpeedTimesTheSineOfTheAngleOffThePlayer) {
    struct Case {
        const char* where;
        glm::vec2 offset;
        float expected;   // degrees per second
    };
    // At 30 degrees to the right the rate is -300 * sin(30) = -150, negative being clockwise. The
    // row behind uses the same sine, since sin(150) is also 0.5.
    const float s30 = 5.0f * std::sin(glm::radians(30.0f)), c30 = 5.0f * std::cos(glm::radians(30.0f));
    const Case cases[] = {
        {"straight ahead", {0.0f, 5.0f}, 0.0f},
        {"straight behind", {0.0f, -5.0f}, 0.0f},
        {"square to the right", {5.0f, 0.0f}, -300.0f},
        {"square to the left", {-5.0f, 0.0f}, 300.0f},
        {"30 degrees right", {s30, c30}, -150.0f},
        {"30 degrees left, behind", {-s30, -c30}, 150.0f},
        {"on top of it", {0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EyeScene s(c.offset);
        s.w.frames(1);
        // The row with zero offset has no direction to normalise, yet the rate must come out as a
        // finite 0; a NaN would fail this comparison.
        EXPECT_NEAR(s.body->angularVelocity(), c.expected, 1e-3f);
    }
}

TEST(EyeLookAt, FacingExactlyAwayItNeverStartsToTurn) {
    EyeScene s({0.0f, -5.0f});
    s.w.frames(60);
    EXPECT_NEAR(angleZ(s.eye->transform.rotation()), 0.0f, 1e-3f);
}

TEST(EyeLookAt, SettlesFacingThePlayer) {
    // The eye starts about 157 degrees off the player, where the sine is small but not zero, so it
    // can still turn the long way round.
    EyeScene s({4.0f, -3.0f}, 30.0f);
    s.w.frames(90);
    const glm::vec3 up = s.eye->transform.up();
    // The offset (4, -3) has length 5, hence the direction (0.8, -0.6). A dot product above 0.999
    // allows about 2.6 degrees of error.
    EXPECT_GT(glm::dot(glm::vec2(up), glm::vec2(0.8f, -0.6f)), 0.999f);
}

TEST(EyeLookAt, WithoutAPlayerItKeepsItsTurnRate) {
    EyeScene s({5.0f, 0.0f});
    s.w.frames(1);
    s.player->setActive(false);
    // The first step left a rate near -300, so finding 42 afterwards shows that the eye neither
    // steers nor resets the body without an active player.
    s.body->setAngularVelocity(42.0f);
    s.w.frames(3);
    EXPECT_NEAR(s.body->angularVelocity(), 42.0f, 1e-4f);
}

}  // namespace
}  // namespace iw::test
