#include "game/enemies/invader_gun.h"

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "game/enemies/invader_shoot1.h"
#include "game/enemies/invader_shoot10.h"
#include "game/enemies/invader_shoot2.h"
#include "game/enemies/invader_shoot3.h"
#include "game/enemies/invader_shoot4.h"
#include "game/enemies/invader_shoot5.h"
#include "game/enemies/invader_shoot6.h"
#include "game/enemies/invader_shoot7.h"
#include "game/enemies/invader_shoot8.h"
#include "game/enemies/invader_shoot9.h"
#include "game/enemies/invader_shooting.h"
#include "tests/game/enemies/gun_range.h"

namespace iw::test {
namespace {

template <class Gun>
InvaderGun& mount(Entity& e) {
    return e.add<Gun>();
}

struct Row {
    const char* gun;
    InvaderGun& (*add)(Entity&);
    int interval;
};

const Row kRows[] = {
    {"InvaderShoot1", mount<InvaderShoot1>, 6},   {"InvaderShoot2", mount<InvaderShoot2>, 7},
    {"InvaderShoot3", mount<InvaderShoot3>, 9},   {"InvaderShoot4", mount<InvaderShoot4>, 10},
    {"InvaderShoot5", mount<InvaderShoot5>, 11},  {"InvaderShoot6", mount<InvaderShoot6>, 13},
    {"InvaderShoot7", mount<InvaderShoot7>, 14},  {"InvaderShoot8", mount<InvaderShoot8>, 15},
    {"InvaderShoot9", mount<InvaderShoot9>, 17},  {"InvaderShoot10", mount<InvaderShoot10>, 20},
};

// An invader with its fire point and its warning glow (switched on in the scene, as it may be).
struct Invader {
    GunRange r;
    InvaderGun* gun = nullptr;
    Entity* glow = nullptr;

    explicit Invader(InvaderGun& (*add)(Entity&), float y = 1.0f) {
        r.build([&] {
            Entity& body = r.point("Invader", {0.0f, y, 0.0f});
            glow = &r.point("Glow", {0.0f, y, 0.0f}, 0.0f, &body);
            gun = &add(body);
            gun->laserTemplate = r.mark("Laser");
            gun->firePoint = r.point("FirePoint", {0.5f, y - 0.5f, 0.0f}, 180.0f, &body);
            gun->laserParticle = glow;
        });
    }
};

// 1/4 s frames: with an interval of S the countdown is below 1 from frame 4(S-1)+1, reaches 0 in
// frame 4S, goes below it in 4S+1 and fires in 4S+2; then the next round starts from S.
TEST(InvaderGun, FiresAtItsIntervalWithTheGlowLitInTheLastSecond) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.gun);
        const int s = row.interval;
        // Placed low: invader guns have no fire gate.
        Invader a(row.add, -4.0f);
        EXPECT_EQ(a.gun->shootSpeed, s);
        EXPECT_FLOAT_EQ(a.gun->shootSpeedTime, float(s));
        EXPECT_FALSE(a.glow->activeSelf());

        a.r.frames(4 * (s - 1));
        EXPECT_FALSE(a.glow->activeSelf());
        a.r.frames(1);
        EXPECT_TRUE(a.glow->activeSelf());
        a.r.frames(4);   // frame 4S+1
        EXPECT_TRUE(a.glow->activeSelf());
        EXPECT_TRUE(a.r.madeOf("Laser").empty());

        a.r.frames(1);   // frame 4S+2: the shot, and the glow goes off with it
        const std::vector<Made> shots = a.r.madeOf("Laser");
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_FALSE(a.glow->activeSelf());
        EXPECT_FLOAT_EQ(a.gun->shootSpeedTime, float(s));
        EXPECT_LT(glm::length(shots[0].at - glm::vec3(0.5f, -4.5f, 0.0f)), 1e-5f);
        EXPECT_LT(angleBetween(shots[0].rotation, rotationZ(180.0f)), 0.01f);

        // The laser goes 3 s after the shot; the next shot comes a full round later.
        a.r.frames(11);
        EXPECT_TRUE(shots[0].entity.valid());
        a.r.frames(1);
        EXPECT_FALSE(shots[0].entity.valid());
        a.r.frames(4 * s + 2 - 12 - 1);
        EXPECT_EQ(a.r.madeOf("Laser").size(), 1u);
        a.r.frames(1);
        ASSERT_EQ(a.r.madeOf("Laser").size(), 2u);
        EXPECT_EQ(a.r.madeOf("Laser")[1].frame, 2 * (4 * s + 2));
        EXPECT_EQ(a.r.errors(), 0);
    }
}

// One formation of many random invaders: every interval lies in 5..24 and the ends both occur.
TEST(InvaderShooting, DrawsAWholeIntervalFromFiveToTwentyFour) {
    GunRange r;
    std::vector<InvaderShooting*> guns;
    r.build([&] {
        for (int i = 0; i < 400; ++i) {
            Entity& body = r.point("Invader", {0.0f, 1.0f, 0.0f});
            auto& gun = body.add<InvaderShooting>();
            gun.laserTemplate = r.mark("Laser");
            gun.firePoint = &body;
            gun.laserParticle = &r.point("Glow", {0.0f, 1.0f, 0.0f}, 0.0f, &body);
            guns.push_back(&gun);
        }
    });
    std::set<int> drawn;
    for (InvaderShooting* gun : guns) {
        EXPECT_EQ(gun->maxInt, 5);
        EXPECT_EQ(gun->minInt, 25);
        EXPECT_FLOAT_EQ(gun->shootSpeedTime, float(gun->shootSpeed));
        drawn.insert(gun->shootSpeed);
    }
    EXPECT_EQ(*drawn.begin(), 5);
    EXPECT_EQ(*drawn.rbegin(), 24);
    EXPECT_EQ(drawn.size(), 20u);
}

}  // namespace
}  // namespace iw::test
