#include "game/enemies/battleship_shoot.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/gun_range.h"

namespace iw::test {
namespace {

TEST(BattleshipShoot, BarrelsTakeTurnsStartingWithFirePoint) {
    GunRange r;
    BattleshipShoot* gun = nullptr;
    r.build([&] {
        Entity& ship = r.point("Battleship", {0.0f, 1.0f, 0.0f});
        gun = &ship.add<BattleshipShoot>();
        gun->bulletTemplate = r.mark("Shot");
        gun->firePoint = r.point("Left barrel", {-1.0f, 2.0f, 0.0f}, 0.0f, &ship);
        gun->firePointTwo = r.point("Right barrel", {1.0f, 2.0f, 0.0f}, 0.0f, &ship);
        gun->shootSpeed = 0.5f;
        gun->nowShooting = false;   // whatever the scene says, the first shot is firePoint's
    });
    EXPECT_TRUE(gun->nowShooting);

    // 1/4 s frames and a 0.5 s countdown: one shot every fourth frame.
    r.frames(16);
    const std::vector<Made> shots = r.madeOf("Shot");
    ASSERT_EQ(shots.size(), 4u);
    const float expectedX[] = {-1.0f, 1.0f, -1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(shots[i].at.x, expectedX[i]) << "shot " << i;
        EXPECT_EQ(shots[i].frame, 4 * (i + 1)) << "shot " << i;
    }
    EXPECT_TRUE(gun->nowShooting);
}

}  // namespace
}  // namespace iw::test
