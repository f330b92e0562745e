#include "game/enemies/magnete_bomb_movement.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/projectile_scene.h"

namespace iw::test {
namespace {

constexpr float kFrame = 0.25f;   // whole frames: the 3 s fuse ends in an exact frame

struct BombScene : ProjectileScene {
    Handle<Entity> bomb;
    MagneteBombMovement* magnet = nullptr;

    // The ship sits at (0, -3.4); the bomb starts `gap` units straight above it.
    explicit BombScene(float gap) {
        build([&] {
            Entity& e = w.createEntity("magnet bomb");
            e.transform.setPosition({0.0f, -3.4f + gap, 0.0f});
            auto& body = e.add<Rigidbody2D>();
            body.setBodyType(BodyType::Kinematic);
            Entity& idle = w.createEntity("red circle", &e);
            Entity& armed = w.createEntity("red circle two", &e);
            idle.setActive(false);   // the creation hook sets both markers
            magnet = &e.add<MagneteBombMovement>();
            magnet->rb = &body;
            magnet->redCircle = &idle;
            magnet->redCircleTwo = &armed;
            magnet->impactParticle = impact;
            bomb = e;
        });
    }
    bool armed() const { return bomb->child(1)->activeSelf() && !bomb->child(0)->activeSelf(); }
    void frames(int n) { ProjectileScene::frames(n, kFrame); }
};

TEST(MagneteBombMovement, IdleItDriftsStraightDownTheScreen) {
    BombScene s(6.0f);
    EXPECT_FALSE(s.armed());
    s.frames(1);
    EXPECT_FALSE(s.armed());
    EXPECT_NEAR(angleZ(s.bomb->transform.rotation()), 180.0f, 1e-3f);
    const glm::vec2 v = s.bomb->get<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, -1.0f, 1e-5f);
    const float y = s.bomb->transform.position().y;
    s.frames(4);
    EXPECT_NEAR(s.bomb->transform.position().y, y - 1.0f, 1e-3f);
}

TEST(MagneteBombMovement, ThePlayerAtFourUnitsOrCloserArmsIt) {
    struct Case {
        float gap;
        bool armed;
    };
    for (const Case c : {Case{4.0f, true}, Case{3.9f, true}, Case{4.01f, false}}) {
        SCOPED_TRACE(c.gap);
        BombScene s(c.gap);
        s.frames(1);   // the body has not moved yet: the first tick measures the gap as built
        EXPECT_EQ(s.armed(), c.armed);
    }
}

TEST(MagneteBombMovement, ArmedItLungesAtThePlayer) {
    BombScene s(3.9f);
    s.frames(1);
    EXPECT_NEAR(s.bomb->transform.position().y, -3.4f + 3.9f - 3.0f * kFrame, 1e-4f);
    EXPECT_EQ(s.bomb->transform.position().x, 0.0f);
    s.frames(8);   // well within the fuse it reaches the ship and sits on it
    ASSERT_TRUE(s.bomb.valid());
    EXPECT_NEAR(s.bomb->transform.position().y, -3.4f, 1e-4f);
}

TEST(MagneteBombMovement, ExplodesThreeSecondsAfterFirstArmedEvenWithThePlayerGone) {
    BombScene s(3.9f);
    s.frames(1);   // armed at 0.25 s
    ASSERT_TRUE(s.armed());
    s.player->transform.setPosition({5.0f, -3.4f, 0.0f});   // out of reach at once
    s.frames(1);
    EXPECT_TRUE(s.armed());   // the marker stays
    EXPECT_NEAR(s.bomb->get<Rigidbody2D>()->velocity().y, -1.0f, 1e-5f);   // drifting again
    s.frames(10);   // 3.0 s on the clock
    ASSERT_TRUE(s.bomb.valid());
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 0);
    s.frames(1);   // 3.25 s: three seconds after arming
    EXPECT_FALSE(s.bomb.valid());
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);
    EXPECT_EQ(s.count("Impact"), 1);
    EXPECT_EQ(s.errors(), 0);
}

// Armed while paused (the mission starts frozen): every tick in range happens at the same clock
// reading, yet the bomb explodes once.
TEST(MagneteBombMovement, ArmedDuringAPauseItStillExplodesOnce) {
    BombScene s(2.0f);
    s.w.setTimeScale(0.0f);
    s.frames(40);
    ASSERT_TRUE(s.armed());
    s.w.setTimeScale(1.0f);
    s.frames(11);
    ASSERT_TRUE(s.bomb.valid());
    s.frames(1);   // 3 s of running time
    EXPECT_FALSE(s.bomb.valid());
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);
    EXPECT_EQ(s.count("Impact"), 1);
}

}  // namespace
}  // namespace iw::test
