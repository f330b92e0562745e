/*
 * Runs six gun classes through the same checks by way of their shared CountdownGun base. Each test
 * walks the table from rows(), builds a fresh Armed for the row, steps the range in frames and
 * then reads the range's log of created entities. In that log a shot is followed by its muzzle
 * effect, and the volley counts and index arithmetic below rest on that order. Guns that fire at
 * creation already have one volley logged before the first frame, so the tests measure from that
 * baseline.
 */
#include "game/enemies/countdown_gun.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/battleship_shoot.h"
#include "game/enemies/enemy_laser.h"
#include "game/enemies/enemy_laser_threeway.h"
#include "game/enemies/ground_enemy_two_shooting.h"
#include "game/enemies/tank_two_shoot.h"
#include "game/enemies/ufo_two_shoot_laser.h"
#include "tests/game/enemies/gun_range.h"

namespace iw::test {
namespace {

constexpr int kPoints = 6;

// A gun's entity with six fire points below it and six distinct shot templates to hand out.
struct Rig {
    Entity* host = nullptr;
    // Index i means the same point here, in pointAt and in pointAngle, so a logged position and
    // rotation tell which point fired.
    Handle<Entity> points[kPoints];
    TemplateRef shots[kPoints];
};

// What sets one gun apart from the others. mount adds the gun to the host, wires its templates and
// points, and returns it as the base class so that the tests can reach the countdown. lifetime is
// in seconds.
struct Row {
    const char* gun;
    std::function<CountdownGun&(Rig&)> mount;
    std::vector<std::pair<int, int>> volley;   // (shot template, fire point) in creation order
    bool gatedOnOwnEntity;                     // otherwise on firePoint
    float lifetime;
    bool firesAtCreation;
};

// The table is built on the first call and shared by all tests, so a Row reference stays valid for
// the whole run.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"EnemyLaser",
         [](Rig& r) -> CountdownGun& {
             auto& g = r.host->add<EnemyLaser>();
             g.bulletTemplate = r.shots[0];
             g.firePoint = r.points[0];
             return g;
         },
         {{0, 0}}, false, 3.0f, false},
        {"EnemyLaserThreeway",
         [](Rig& r) -> CountdownGun& {
             auto& g = r.host->add<EnemyLaserThreeway>();
             g.bulletTemplate = r.shots[0];
             g.bulletTemplateTwo = r.shots[1];
             g.bulletTemplateThree = r.shots[2];
             g.firePoint = r.points[0];
             g.firePointTwo = r.points[1];
             g.firePointThree = r.points[2];
             return g;
         },
         {{0, 0}, {1, 1}, {2, 2}}, false, 3.0f, false},
        {"GroundEnemyTwoShooting",
         [](Rig& r) -> CountdownGun& {
             auto& g = r.host->add<GroundEnemyTwoShooting>();
             // The two arrays of member pointers run in parallel, so index i pairs template i with
             // point i, as the expected volley {0,0} to {5,5} demands.
             TemplateRef* templ[] = {&g.bulletTemplate,     &g.bulletTemplateTwo,  &g.bulletTemplateThree,
                                     &g.bulletTemplateFour, &g.bulletTemplateFive, &g.bulletTemplateSix};
             Handle<Entity>* at[] = {&g.firePoint,     &g.firePointTwo,  &g.firePointThree,
                                     &g.firePointFour, &g.firePointFive, &g.firePointSix};
             for (int i = 0; i < kPoints; ++i) {
                 *templ[i] = r.shots[i];
                 *at[i] = r.points[i];
             }
             return g;
         },
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, false, 3.0f, false},
        {"TankTwoShoot",
         [](Rig& r) -> CountdownGun& {
             auto& g = r.host->add<TankTwoShoot>();
             // One template serves both points, hence the expected pairs {0,0} and {0,1}.
             g.bulletTemplate = r.shots[0];
             g.firePoint = r.points[0];
             g.firePointTwo = r.points[1];
             return g;
         },
         {{0, 0}, {0, 1}}, true, 3.0f, false},
        {"BattleshipShoot",
         [](Rig& r) -> CountdownGun& {
             auto& g = r.host->add<BattleshipShoot>();
             g.bulletTemplate = r.shots[0];
             g.firePoint = r.points[0];
             // The second point is wired although the expected volley names point 0 alone; a shot
             // from it as well would fail the size check in the volley test.
             g.firePointTwo = r.points[1];
             return g;
         },
         {{0, 0}}, true, 3.0f, false},
        {"UFOTwoShootLaser",
         [](Rig& r) -> CountdownGun& {
             auto& g = r.host->add<UFOTwoShootLaser>();
             g.bulletTemplate = r.shots[0];
             g.firePoint = r.points[0];
             return g;
         },
         {{0, 0}}, false, 2.0f, true},
    };
    return table;
}

std::string shotTag(int i) { return "Shot" + std::to_string(i + 1); }
// Points lie one unit apart, from x = -2.5 for index 0 to x = 2.5 for index 5, so a shot from the
// wrong point misses by far more than the 1e-5 tolerance.
glm::vec3 pointAt(int i, float y) { return {float(i) - 2.5f, y, 0.0f}; }
// Gives 10, 30, 50 and so on up to 110 degrees. None is zero, so a shot that ignored its point's
// rotation would be noticed.
float pointAngle(int i) { return 10.0f + 20.0f * float(i); }

// A gun with a 2 s countdown; its entity at hostY, its fire points at pointY.
struct Armed {
    GunRange range;
    Rig rig;
    CountdownGun* gun = nullptr;

    // The gun is fully configured inside the build callback. The first test expects the countdown
    // to stand at 2 before a frame has run, so shootSpeed must be set by the time the build ends.
    Armed(const Row& row, float hostY = 1.0f, float pointY = 2.0f) {
        range.build([&] {
            rig.host = &range.point("Gun", {0.0f, hostY, 0.0f});
            for (int i = 0; i < kPoints; ++i) {
                // Positions are meant in world space although the host is the parent: with the
                // host at y = 1, shots are still expected at y = 2.
                rig.points[i] = range.point("FirePoint" + std::to_string(i), pointAt(i, pointY), pointAngle(i), rig.host);
                rig.shots[i] = range.mark(shotTag(i));
            }
            gun = &row.mount(rig);
            gun->shootSpeed = 2.0f;
            gun->shootParticle = range.muzzle;
        });
    }
    // A volley logs two entities per shot. For the six-shot gun, 12 entries give 12 / 12 = 1; the
    // integer division drops an incomplete volley.
    int volleys(const Row& row) const { return int(range.made->size() / (2 * row.volley.size())); }
};

// 1/4 s frames: the countdown reaches 0 in frame 8, goes below it in frame 9 and fires in frame 10.
TEST(CountdownGun, FiresAVolleyOnceTheCountdownHasGoneBelowZero) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.gun);
        Armed a(row);
        const int atCreation = row.firesAtCreation ? 1 : 0;
        EXPECT_EQ(a.volleys(row), atCreation);
        EXPECT_FLOAT_EQ(a.gun->shootSpeedTime, 2.0f);
        a.range.frames(9);
        EXPECT_EQ(a.volleys(row), atCreation);
        a.range.frames(1);
        EXPECT_EQ(a.volleys(row), atCreation + 1);
        // Firing reloads the full 2 s and carries no overshoot over, so the second volley again
        // takes ten frames and falls in frame 20.
        EXPECT_FLOAT_EQ(a.gun->shootSpeedTime, 2.0f);
        a.range.frames(9);
        EXPECT_EQ(a.volleys(row), atCreation + 1);
        a.range.frames(1);
        EXPECT_EQ(a.volleys(row), atCreation + 2);
        EXPECT_EQ(a.range.errors(), 0);
    }
}

TEST(CountdownGun, AVolleyIsEachShotAtItsFirePointThenTheMuzzleEffectThere) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.gun);
        Armed a(row);
        // A volley fired at creation already fills the first entries, so the frame 10 volley
        // starts at this offset.
        const std::size_t before = a.range.made->size();
        a.range.frames(10);
        const std::vector<Made> all = a.range.madeOf();
        ASSERT_EQ(all.size(), before + 2 * row.volley.size());
        for (std::size_t k = 0; k < row.volley.size(); ++k) {
            const auto [templ, at] = row.volley[k];
            SCOPED_TRACE("shot " + std::to_string(k));
            // With nothing logged before, shot 0 sits at index 0 and its flash at 1, shot 1 at
            // index 2 and its flash at 3.
            const Made& shot = all[before + 2 * k];
            const Made& flash = all[before + 2 * k + 1];
            EXPECT_EQ(shot.tag, shotTag(templ));
            EXPECT_EQ(shot.frame, 10);
            EXPECT_LT(glm::length(shot.at - pointAt(at, 2.0f)), 1e-5f);
            EXPECT_LT(angleBetween(shot.rotation, rotationZ(pointAngle(at))), 0.01f);
            EXPECT_EQ(flash.tag, "Muzzle");
            EXPECT_LT(glm::length(flash.at - pointAt(at, 2.0f)), 1e-5f);
            // The muzzle effect takes its point's position but not its rotation: the identity is
            // expected even at a point turned by 110 degrees.
            EXPECT_LT(angleBetween(flash.rotation, glm::quat(1, 0, 0, 0)), 0.01f);
        }
    }
}

// The gate point at -3 exactly holds the fire however far the countdown falls; the other end
// of the gun (its entity or its fire points) standing high makes no difference.
TEST(CountdownGun, HoldsFireAtTheGateAndFiresInTheFirstTickAboveIt) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.gun);
        // Puts the gate end at -3 and the other end at 2, whichever of the two the gun checks.
        Armed a(row, row.gatedOnOwnEntity ? -3.0f : 2.0f, row.gatedOnOwnEntity ? 2.0f : -3.0f);
        Entity& gate = row.gatedOnOwnEntity ? *a.rig.host : *a.rig.points[0];
        const int atCreation = row.firesAtCreation ? 1 : 0;
        a.range.frames(40);
        // The volley at creation is expected even with the fire point at -3, so the gate applies
        // to the countdown volleys alone.
        EXPECT_EQ(a.volleys(row), atCreation);
        // The countdown keeps running while fire is held: 40 frames are 10 s, which takes it from
        // 2 to about -8.
        EXPECT_LT(a.gun->shootSpeedTime, -7.0f);

        // For guns gated on firePoint this lifts point 0 alone. The other points stay at -3, yet a
        // complete volley is expected.
        gate.transform.setPosition(gate.transform.position() + glm::vec3(0.0f, 0.01f, 0.0f));
        a.range.frames(1);
        EXPECT_EQ(a.volleys(row), atCreation + 1);
        EXPECT_FLOAT_EQ(a.gun->shootSpeedTime, 2.0f);
    }
}

TEST(CountdownGun, FiringIsNotHeldByTheEndOfTheGunThatIsNotTheGatePoint) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.gun);
        // The reverse of the gate test: the gate end stands at 2 and the other end far below the
        // limit at -5.
        Armed a(row, row.gatedOnOwnEntity ? 2.0f : -5.0f, row.gatedOnOwnEntity ? -5.0f : 2.0f);
        a.range.frames(10);
        EXPECT_EQ(a.volleys(row), (row.firesAtCreation ? 1 : 0) + 1);
    }
}

// The volley of frame 10 (game clock 2.5 s) goes at 2.5 s plus the gun's lifetime, whatever the
// gun fires meanwhile.
TEST(CountdownGun, EachShotIsRemovedItsLifetimeAfterItWasFired) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.gun);
        Armed a(row);
        const std::size_t before = a.range.made->size();
        a.range.frames(10);
        std::vector<Handle<Entity>> volley;
        // Steps by two to pick the shots and skip their muzzle effects. Handles are kept because
        // they can still be asked after the entity is gone.
        for (std::size_t k = 0; k < row.volley.size(); ++k) volley.push_back((*a.range.made)[before + 2 * k].entity);

        // Four frames make a second, so 3 s is 12 frames and 2 s is 8. A 3 s shot therefore lives
        // through the next volley in frame 20 and goes in frame 22.
        const int lifetimeFrames = int(row.lifetime * 4.0f);
        a.range.frames(lifetimeFrames - 1);
        for (const Handle<Entity>& shot : volley) EXPECT_TRUE(shot.valid());
        a.range.frames(1);
        for (const Handle<Entity>& shot : volley) EXPECT_FALSE(shot.valid());
        EXPECT_EQ(a.range.errors(), 0);
    }
}

}  // namespace
}  // namespace iw::test
