#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "game/enemies/battleship_movement.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(BattleshipMovement, TurnsItsBowTowardThePointByAtMostRotationSpeed) {
    struct Case {
        float startAngle, rotationSpeed;
        int ticks;
        float angle;   // z angle after the ticks
    };
    // The point lies straight up (90 degrees); 30 ticks are one second.
    const Case cases[] = {
        {0, 0, 30, 0},        // no turning, but it still moves
        {0, 90, 10, 30},
        {0, 90, 40, 90},      // arrives and stays on course
        {0, 5000, 1, 90},
        {-170, 30, 10, 180},  // the short way round, through 180
        {89.99f, 0, 1, 90},   // as good as there: takes the wanted rotation even at speed 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startAngle << " at " << c.rotationSpeed << " for " << c.ticks);
        QuietWorld w;
        Entity& point = w.createEntity("point");
        point.transform.setPosition({0, 20, 0});
        Entity& ship = w.createEntity("ship");
        ship.transform.setRotation(rotationZ(c.startAngle));
        auto& b = ship.add<BattleshipMovement>();
        b.rotationSpeed = c.rotationSpeed;
        b.moveSpeed = 3;
        b.Points = {&point};
        w.frames(c.ticks);
        EXPECT_LT(angleBetween(ship.transform.rotation(), rotationZ(c.angle)), 0.01f);
        EXPECT_NEAR(ship.transform.position().y, 3 * c.ticks / 30.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace iw::test
