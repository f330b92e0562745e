#include "game/enemies/rotating_emitter.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "game/enemies/circular_fire_patern.h"
#include "game/enemies/circular_fire_patern_two.h"
#include "game/enemies/enemy_health.h"
#include "tests/game/enemies/gun_range.h"

namespace iw::test {
namespace {

struct Row {
    const char* emitter;
    std::function<RotatingEmitter&(Entity&)> add;
    glm::vec3 at;
    float rotation;        // of the emitter's entity, degrees about z
    float fireRate;        // the default each member comes with
    float firstAngles[4];  // degrees, 0 = +y, 90 = +x
    float planeFactor;     // length of the x, y part of the direction (below 1 off the z = 0 plane)
};

RotatingEmitter& first(Entity& e, float setAngle) {
    auto& emitter = e.add<CircularFirePatern>();
    emitter.setAngle = setAngle;
    emitter.enemyHealth = &e.add<EnemyHealth>();
    emitter.enemyHealth->health = 20;
    return emitter;
}

const Row kRows[] = {
    {"CircularFirePatern turning +30", [](Entity& e) -> RotatingEmitter& { return first(e, 30.0f); },
     {1.0f, 2.0f, 0.0f}, 0.0f, 0.5f, {0.0f, 30.0f, 60.0f, 90.0f}, 1.0f},
    {"CircularFirePatern turning 0", [](Entity& e) -> RotatingEmitter& { return first(e, 0.0f); },
     {-1.0f, 2.0f, 0.0f}, 0.0f, 0.5f, {0.0f, 0.0f, 0.0f, 0.0f}, 1.0f},
    {"CircularFirePaternTwo", [](Entity& e) -> RotatingEmitter& { return e.add<CircularFirePaternTwo>(); },
     {0.0f, 1.0f, 0.0f}, 0.0f, 0.2f, {0.0f, -15.0f, -30.0f, -45.0f}, 1.0f},
    {"CircularFirePaternTwo turned", [](Entity& e) -> RotatingEmitter& { return e.add<CircularFirePaternTwo>(); },
     {0.0f, 1.0f, 0.0f}, 40.0f, 0.2f, {0.0f, -15.0f, -30.0f, -45.0f}, 1.0f},
    // The aim point lies on z = 0: one unit off that plane shortens the x, y part to 1/sqrt(2).
    {"CircularFirePaternTwo off the plane", [](Entity& e) -> RotatingEmitter& { return e.add<CircularFirePaternTwo>(); },
     {0.0f, 1.0f, 1.0f}, 0.0f, 0.2f, {0.0f, -15.0f, -30.0f, -45.0f}, 0.70710678f},
};

// Each shot: a pooled bullet at the emitter with its rotation, active, sent along the angle; the
// first at creation, then every fireRate seconds.
TEST(RotatingEmitter, SpraysPooledBulletsAlongAnAngleThatTurnsAfterEachShot) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.emitter);
        GunRange r;
        RotatingEmitter* emitter = nullptr;
        r.build([&] {
            r.makePool();
            Entity& e = r.point("Emitter", row.at, row.rotation);
            emitter = &row.add(e);
        });
        EXPECT_FLOAT_EQ(emitter->fireRate, row.fireRate);
        ASSERT_EQ(r.launches->size(), 1u);

        const int framesPerShot = int(std::lround(row.fireRate / 0.05f));
        r.frames(3 * framesPerShot, 0.05f);
        ASSERT_EQ(r.launches->size(), 4u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "shot " << i);
            const Launch& shot = (*r.launches)[i];
            EXPECT_EQ(shot.frame, i * framesPerShot);
            EXPECT_LT(glm::length(shot.at - row.at), 1e-5f);
            EXPECT_LT(angleBetween(shot.rotation, rotationZ(row.rotation)), 0.01f);
            ASSERT_TRUE(shot.bullet.valid());
            EXPECT_TRUE(shot.bullet->activeSelf());
            const float a = glm::radians(row.firstAngles[i]);
            const glm::vec2 direction = shot.bullet->get<RoundBullet>()->moveDirection;
            EXPECT_NEAR(direction.x, std::sin(a) * row.planeFactor, 1e-5f);
            EXPECT_NEAR(direction.y, std::cos(a) * row.planeFactor, 1e-5f);
        }
        EXPECT_EQ(r.pool->pooledBullets().size(), 4u);
        EXPECT_EQ(r.errors(), 0);
    }
}

// A pool that may not grow and has nothing idle: the shot is skipped, the spray turns on.
TEST(RotatingEmitter, AShotTheExhaustedPoolCannotServeIsSkipped) {
    GunRange r;
    r.build([&] { r.makePool().notEnoughBulletsInPool = false; });
    r.build([&] { r.point("Emitter", {0.0f, 0.0f, 0.0f}).add<CircularFirePaternTwo>(); });
    r.frames(8, 0.05f);   // the shots at 0, 15 and 30 degrees find no bullet
    EXPECT_TRUE(r.launches->empty());
    r.pool->notEnoughBulletsInPool = true;
    r.frames(4, 0.05f);
    ASSERT_EQ(r.launches->size(), 1u);
    const glm::vec2 direction = (*r.launches)[0].bullet->get<RoundBullet>()->moveDirection;
    EXPECT_NEAR(direction.x, std::sin(glm::radians(-45.0f)), 1e-5f);
    EXPECT_NEAR(direction.y, std::cos(glm::radians(-45.0f)), 1e-5f);
    EXPECT_EQ(r.errors(), 0);
}

}  // namespace
}  // namespace iw::test
