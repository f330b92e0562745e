#include "game/player/player_movement.h"

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "tests/game/player/ship_scene.h"

namespace iw::test {
namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The ship scene under free roam, one frame in, with the pointer driven in world points.
struct Roam {
    ShipScene s;
    Roam() { s.w.frames(1); }
    void press(glm::vec2 world) { s.w.input().pointerDown(s.screenOf(world)); }
    void drag(glm::vec2 world) { s.w.input().pointerMove(s.screenOf(world)); }
    void release(glm::vec2 world) { s.w.input().pointerUp(s.screenOf(world)); }
};

TEST(PlayerMovement, DragIsRelativeToWhereTheFingerWentDown) {
    Roam r;
    ShipScene& s = r.s;
    // Pressing far from the ship does not make it jump there.
    r.press({1.5f, 3.0f});
    s.w.frames(1);
    expectNear(s.at(), {0, -3.4f, 0});
    EXPECT_TRUE(s.roam->isControlling);

    // The ship keeps its offset from the finger.
    r.drag({1.0f, 3.5f});
    s.w.frames(1);
    expectNear(s.at(), {-0.5f, -2.9f, 0});
    r.drag({2.0f, 2.0f});
    s.w.frames(1);
    expectNear(s.at(), {0.5f, -4.4f, 0});
    EXPECT_EQ(s.errors(), 0);
}

TEST(PlayerMovement, StepCoversTheClampedFractionOfTheDistancePerTick) {
    struct Case {
        float moveSpeed, multiplier;
        float expectedX;  // after one tick of a drag of +1 in x
    };
    const Case cases[] = {{0.25f, 1, 0.25f}, {1, 1, 1}, {3, 1, 1}, {-1, 1, 0}, {0.5f, 2, 1}};
    for (const Case& c : cases) {
        ShipScene t;
        t.roam->moveSpeed = c.moveSpeed;
        t.roam->controlMultiplier = c.multiplier;
        t.w.frames(1);
        t.w.input().pointerDown(t.screenOf({0, 0}));
        t.w.frames(1);
        t.w.input().pointerMove(t.screenOf({1, 0}));
        // Not scaled by frame time: a long frame moves the ship no further.
        t.w.frames(1, 0.2f);
        EXPECT_NEAR(t.at().x, c.expectedX, 1e-4f) << "moveSpeed " << c.moveSpeed;
    }
}

TEST(PlayerMovement, PressAndReleaseWithoutMovingLeavesTheShipAndSnapsTheModelUpright) {
    Roam r;
    ShipScene& s = r.s;
    s.roam->moveSpeed = 0.5f;  // the ship lags the finger, so the model banks
    r.press({0, 0});
    s.w.frames(1);
    r.drag({1, 0});
    s.w.frames(3);
    const glm::vec3 moved = s.at();
    EXPECT_GT(angleBetween(s.model->transform.rotation(), glm::quat(1, 0, 0, 0)), 1.0f);

    r.release({1, 0});
    s.w.frames(1);
    EXPECT_FALSE(s.roam->isControlling);
    EXPECT_FLOAT_EQ(angleBetween(s.model->transform.rotation(), glm::quat(1, 0, 0, 0)), 0.0f);

    r.press({-1, 2});
    s.w.frames(1);
    r.release({-1, 2});
    s.w.frames(1);
    expectNear(s.at(), moved);
}

TEST(PlayerMovement, BanksTowardTheSideItMovesTo) {
    struct Case {
        float dx;
        float bankDegrees;  // about the model's up axis
    };
    for (const Case c : {Case{1.0f, -35.0f}, Case{-1.0f, 35.0f}}) {
        ShipScene t;
        t.roam->moveSpeed = 0.5f;  // the ship lags its target, so the bank is held while it catches up
        t.w.frames(1);
        t.w.input().pointerDown(t.screenOf({0, 0}));
        t.w.frames(1);
        t.w.input().pointerMove(t.screenOf({c.dx, 0}));
        t.w.frames(1);
        const glm::quat bank = euler(0, c.bankDegrees, 0);
        // One tick turns the model a tenth-per-second fraction of the way from upright.
        const glm::quat expected = slerp(glm::quat(1, 0, 0, 0), bank, 10.0f * kFrame);
        EXPECT_NEAR(angleBetween(t.model->transform.rotation(), expected), 0.0f, 0.01f);
        t.w.frames(20);
        EXPECT_NEAR(angleBetween(t.model->transform.rotation(), bank), 0.0f, 0.5f);
    }
}

TEST(PlayerMovement, StaysInsideItsRectangleWhereverItIsDragged) {
    const glm::vec2 drags[] = {{10, 0}, {-10, 0}, {0, 20}, {0, -20}, {10, 20}, {-10, -20}};
    for (glm::vec2 d : drags) {
        ShipScene t;
        t.w.frames(1);
        t.w.input().pointerDown(t.screenOf({0, 0}));
        t.w.frames(1);
        // Off-screen pointer positions are fine: the mapping is linear.
        t.w.input().pointerMove(t.screenOf(d / 2.0f));
        t.w.frames(1);
        t.w.input().pointerMove(t.screenOf(d));
        for (int i = 0; i < 3; ++i) {
            t.w.frames(1);
            const glm::vec3 p = t.at();
            EXPECT_LE(std::abs(p.x), 2.15f);
            EXPECT_LE(std::abs(p.y), 4.8f);
            EXPECT_EQ(p.z, 0.0f);
        }
        EXPECT_FLOAT_EQ(t.at().x, d.x == 0 ? 0.0f : std::copysign(2.15f, d.x));
        EXPECT_FLOAT_EQ(t.at().y, d.y == 0 ? -3.4f : std::copysign(4.8f, d.y));
    }
}

TEST(PlayerMovement, ShipPlacedOutsideIsClampedEvenWithoutADrag) {
    Roam r;
    ShipScene& s = r.s;
    s.ship->transform.setPosition({3, -6, 1});
    s.w.frames(1);
    expectNear(s.at(), {2.15f, -4.8f, 0});
}

TEST(PlayerMovement, AHitDropsTheDragAndFreezesTheShipUntilANewTouch) {
    Roam r;
    ShipScene& s = r.s;
    r.press({0, 0});
    s.w.frames(1);
    r.drag({1, 1});
    s.w.frames(1);
    expectNear(s.at(), {1, -2.4f, 0});

    s.health->DecreaseHealth();
    expectNear(s.at(), {0, -3.4f, 0});
    // The finger keeps moving during the 0.5 s after the hit: the ship stays put.
    for (int i = 0; i < 14; ++i) {
        r.drag({1.0f + 0.05f * float(i), 1});
        s.w.frames(1);
        ASSERT_TRUE(s.health->respawning) << i;
        EXPECT_FALSE(s.roam->isControlling);
        expectNear(s.at(), {0, -3.4f, 0});
    }
    s.w.frames(2);
    ASSERT_FALSE(s.health->respawning);

    // Still holding and dragging: the old drag is gone.
    r.drag({2, 2});
    s.w.frames(3);
    expectNear(s.at(), {0, -3.4f, 0});

    // A fresh touch starts a new drag from where the ship now is.
    r.release({2, 2});
    s.w.frames(1);
    r.press({-1, 0});
    s.w.frames(1);
    r.drag({-0.5f, 0.5f});
    s.w.frames(1);
    expectNear(s.at(), {0.5f, -2.9f, 0});
    EXPECT_EQ(s.errors(), 0);
}

}  // namespace
}  // namespace iw::test
