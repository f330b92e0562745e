#include "game/player/new_player_movement.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "tests/game/player/ship_scene.h"

namespace iw::test {
namespace {

// Frames of exactly one physics step each, so one frame is one tick of the scheme.
constexpr float kStep = World::kFixedStep;

// The ship scene under left-right control.
struct Sideways {
    ShipScene s{ShipOptions{false, true}};
    float perTick() const { return s.leftRight->speed * kStep; }
    void tick(int n = 1) { s.w.frames(n, kStep); }
    bool upright() const { return angleBetween(s.model->transform.rotation(), glm::quat(1, 0, 0, 0)) < 1e-3f; }
    bool banked(float degrees) const {
        return angleBetween(s.model->transform.rotation(), euler(0, degrees, 0)) < 1e-3f;
    }
};

TEST(NewPlayerMovement, KeysSlideTheShipSidewaysAndBankIt) {
    struct Case {
        std::vector<Key> held;
        float dxPerTick;
        float bankDegrees;  // 0 = upright
    };
    const Case cases[] = {
        {{Key::D}, 1, -30},
        {{Key::A}, -1, 30},
        {{Key::Right}, 1, -30},  // the desktop's arrow keys steer like D and A
        {{Key::Left}, -1, 30},
        {{Key::D, Key::A}, 0, 30},  // they cancel out; the left bank wins
        {{Key::Right, Key::A}, 0, 30},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        ShipScene t{ShipOptions{false, true}};
        t.w.frames(1, kStep);
        for (Key k : c.held) t.w.input().pressKey(k);
        t.w.frames(10, kStep);
        SCOPED_TRACE(::testing::Message() << c.held.size() << " keys, dx " << c.dxPerTick);
        EXPECT_NEAR(t.at().x, c.dxPerTick * 10 * t.leftRight->speed * kStep, 1e-4f);
        EXPECT_FLOAT_EQ(t.at().y, -3.4f);  // this scheme never moves the ship vertically
        EXPECT_LT(angleBetween(t.model->transform.rotation(), euler(0, c.bankDegrees, 0)), 1e-3f);
    }
}

TEST(NewPlayerMovement, ReleasingTheKeyStopsAndLevelsTheShip) {
    Sideways t;
    ShipScene& s = t.s;
    s.w.input().pressKey(Key::D);
    t.tick(5);
    EXPECT_TRUE(t.banked(-30));
    s.w.input().releaseKey(Key::D);
    t.tick(1);
    const float x = s.at().x;
    t.tick(5);
    EXPECT_FLOAT_EQ(s.at().x, x);
    EXPECT_TRUE(t.upright());
}

TEST(NewPlayerMovement, ArrowButtonsHideTheirArrowWhileHeld) {
    Sideways t;
    ShipScene& s = t.s;
    t.tick(1);
    s.leftRight->MoveRight();
    EXPECT_FALSE(s.arrowRight->activeSelf());
    EXPECT_TRUE(s.arrowLeft->activeSelf());
    t.tick(4);
    EXPECT_NEAR(s.at().x, 4 * t.perTick(), 1e-4f);
    s.leftRight->MoveRightStop();
    EXPECT_TRUE(s.arrowRight->activeSelf());
    EXPECT_FALSE(s.leftRight->moveRightTrue);

    // The buttons may call the operations by name.
    EXPECT_TRUE(s.leftRight->callOperation("MoveLeft"));
    EXPECT_FALSE(s.arrowLeft->activeSelf());
    t.tick(4);
    EXPECT_NEAR(s.at().x, 0.0f, 1e-4f);
    EXPECT_TRUE(t.banked(30));
    EXPECT_TRUE(s.leftRight->callOperation("MoveLeftStop"));
    EXPECT_TRUE(s.arrowLeft->activeSelf());
}

TEST(NewPlayerMovement, BothArrowsHeldMoveNeitherWayAtFirstThenLeft) {
    Sideways t;
    ShipScene& s = t.s;
    t.tick(1);
    s.leftRight->MoveRight();
    s.leftRight->MoveLeft();
    t.tick(1);
    EXPECT_NEAR(s.at().x, 0.0f, 1e-5f);
    EXPECT_FALSE(s.leftRight->moveRightTrue);
    EXPECT_TRUE(s.leftRight->moveLeftTrue);
    t.tick(3);
    EXPECT_NEAR(s.at().x, -3 * t.perTick(), 1e-4f);
}

TEST(NewPlayerMovement, EndsEveryTickInsideItsRectangle) {
    // Placed outside, the ship is brought back within a tick even without input.
    for (glm::vec3 outside : {glm::vec3{3, 6, 2}, glm::vec3{-2.3f, -5, 0}}) {
        ShipScene s{ShipOptions{false, true}};
        s.ship->transform.setPosition(outside);
        s.w.frames(1, kStep);
        EXPECT_FLOAT_EQ(std::abs(s.at().x), 2.15f);
        EXPECT_FLOAT_EQ(std::abs(s.at().y), 4.8f);
        EXPECT_EQ(s.at().z, 0.0f);
    }
    // Held against the edge, it stops there.
    Sideways t;
    t.s.leftRight->speed = 40.0f;
    t.s.w.input().pressKey(Key::A);
    for (int i = 0; i < 20; ++i) {
        t.tick(1);
        EXPECT_GE(t.s.at().x, -2.15f);
    }
    EXPECT_FLOAT_EQ(t.s.at().x, -2.15f);
}

TEST(NewPlayerMovement, HitFreezesTheShipForHalfASecond) {
    Sideways t;
    ShipScene& s = t.s;
    t.tick(1);
    s.ship->transform.setPosition({1, -3.4f, 0});
    s.w.input().pressKey(Key::D);
    s.health->DecreaseHealth();
    ASSERT_TRUE(s.health->respawning);
    int frozen = 0;
    while (s.health->respawning && frozen < 100) {
        t.tick(1);
        EXPECT_FLOAT_EQ(s.at().x, 0.0f);
        ++frozen;
    }
    EXPECT_NEAR(frozen * kStep, 0.5f, kStep + 1e-4f);
    // Once the grace period is over a held key moves it again (no new press is needed here).
    t.tick(2);
    EXPECT_GT(s.at().x, 0.0f);
    EXPECT_EQ(s.errors(), 0);
}

}  // namespace
}  // namespace iw::test
