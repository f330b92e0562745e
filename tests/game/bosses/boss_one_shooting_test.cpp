/*
 * Fires the boss's gun in a small world and checks what it spawns, where, when and for how long.
 * GunScene hangs three fire points on the boss and gives the gun templates that log a Shot
 * whenever a copy is built. Tests either set the draw and countdown through armWith and step one
 * frame, or let a short countdown run by itself. The shots list keeps the history, while alive
 * counts the entities still in the world.
 */
#include "game/bosses/boss_one_shooting.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// A power of two, so the countdown subtracts without rounding and 0.5 s reaches exactly 0 after
// sixteen ticks.
constexpr float kDt = 1.0f / 32.0f;

struct Shot {
    std::string kind;   // "bullet", "heavy" or "flash"
    glm::vec3 at;
    glm::quat rotation;
    long long frame;
};

struct GunScene {
    QuietWorld w;
    std::vector<Shot> shots;
    Entity* boss = nullptr;
    Entity* points[3] = {};
    BossOneShooting* gun = nullptr;

    // The default 100 s countdown keeps the gun from firing by itself during a test, so shots come
    // just from armWith.
    explicit GunScene(float firePointY = 2.0f, float shootSpeed = 100.0f) {
        World::BuildScope build(w);
        boss = &w.createEntity("Boss");
        gun = &boss->add<BossOneShooting>();
        gun->shootSpeed = shootSpeed;
        // The third point sits half a unit lower. With firePointY at -2.99 it is at -3.49, below
        // the firing line, and the gun is still expected to fire.
        const glm::vec3 at[3] = {{-1.0f, firePointY, 0.0f}, {1.0f, firePointY, 0.0f}, {0.0f, firePointY - 0.5f, 0.0f}};
        const float turn[3] = {-20.0f, 20.0f, 180.0f};
        for (int i = 0; i < 3; ++i) {
            points[i] = &w.createEntity("FirePoint" + std::to_string(i), boss);
            points[i]->transform.setPositionAndRotation(at[i], rotationZ(turn[i]));
        }
        gun->firePoint = points[0];
        gun->firePointTwo = points[1];
        gun->firePointThree = points[2];
        gun->bulletTemplate = record("bullet");
        gun->bulletTemplateTwo = record("heavy");
        gun->shootParticle = record("flash");
    }
    TemplateRef record(const std::string& kind) {
        // The callback captures this, so the scene must not be copied or moved while its templates
        // are in use. It reads the root's transform, which must already hold the spawn pose when
        // it runs.
        return makeTemplate(kind, [this, kind](Entity& root) {
            root.setTag(kind);
            shots.push_back({kind, root.transform.position(), root.transform.rotation(), root.world().frameCount()});
        });
    }
    // Makes the next frame tick fire with the draw `randomNb`.
    void armWith(int randomNb) {
        gun->randomNb = randomNb;
        // Just below 0, because a countdown of exactly 0 does not fire yet.
        gun->shootSpeedTime = -0.01f;
    }
    int alive(const std::string& kind) const { return int(w.findAllTagged(kind).size()); }
};

TEST(BossOneShooting, ThreeAndSevenFireTheHeavyShotEveryOtherDrawTheTwinVolley) {
    for (int draw = 0; draw < 10; ++draw) {
        GunScene s;
        s.w.frames(1, kDt);
        s.armWith(draw);
        s.w.frames(1, kDt);
        std::vector<std::string> kinds;
        for (const Shot& shot : s.shots) kinds.push_back(shot.kind);
        if (draw == 3 || draw == 7)
            EXPECT_EQ(kinds, (std::vector<std::string>{"heavy", "flash"})) << draw;
        else
            EXPECT_EQ(kinds, (std::vector<std::string>{"bullet", "flash", "bullet", "flash"})) << draw;
        EXPECT_FLOAT_EQ(s.gun->shootSpeedTime, 100.0f) << draw;   // reset, and not run down in this tick
        EXPECT_GE(s.gun->randomNb, 0);
        EXPECT_LT(s.gun->randomNb, 10);
    }
}

TEST(BossOneShooting, BulletsLeaveTheMuzzlesTurnedAsTheyAreAndFlashesUnrotated) {
    GunScene s;
    s.w.frames(1, kDt);
    s.armWith(0);
    s.w.frames(1, kDt);
    s.armWith(3);
    s.w.frames(1, kDt);
    ASSERT_EQ(s.shots.size(), 6u);
    const glm::quat none(1, 0, 0, 0);
    // Draw 0 fires from points 0 and 1, draw 3 from point 2, and a flash follows each shot at the
    // same muzzle, hence the pairs.
    const int muzzle[6] = {0, 0, 1, 1, 2, 2};
    for (std::size_t i = 0; i < 6; ++i) {
        const Transform& point = s.points[muzzle[i]]->transform;
        EXPECT_EQ(s.shots[i].at, point.position()) << i;
        const glm::quat want = s.shots[i].kind == "flash" ? none : point.rotation();
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1; abs accepts both.
        EXPECT_NEAR(std::abs(glm::dot(s.shots[i].rotation, want)), 1.0f, 1e-6f) << i;
    }
}

TEST(BossOneShooting, TwinBulletsLastThreeSecondsAndTheHeavyShotStays) {
    GunScene s;
    s.w.frames(1, kDt);
    s.armWith(1);
    s.w.frames(1, kDt);
    s.armWith(7);
    s.w.frames(1, kDt);
    ASSERT_EQ(s.alive("bullet"), 2);
    // The volley came in frame 2 and the heavy shot in frame 3. These 94 frames lead to frame 97,
    // 95 ticks after the volley and one short of 3 s.
    s.w.frames(3 * 32 - 2, kDt);
    EXPECT_EQ(s.alive("bullet"), 2);
    s.w.frames(1, kDt);   // 3 s after the volley
    EXPECT_EQ(s.alive("bullet"), 0);
    s.w.frames(32 * 10, kDt);
    EXPECT_EQ(s.alive("heavy"), 1);
}

TEST(BossOneShooting, FiresOnItsCountdown) {
    // 0.5 s: sixteen ticks run it to exactly 0, the seventeenth below, the eighteenth fires.
    GunScene s(2.0f, 0.5f);
    s.w.frames(17, kDt);
    EXPECT_TRUE(s.shots.empty());
    s.w.frames(19, kDt);
    std::vector<long long> frames;
    for (const Shot& shot : s.shots)
        if (shot.kind != "flash") frames.push_back(shot.frame);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), 18);
    // The shot in frame 18 resets the countdown to 0.5 without running it down, so the same
    // eighteen ticks pass again: 18 + 18 = 36.
    EXPECT_EQ(frames.back(), 36);
}

TEST(BossOneShooting, HoldsFireWhileTheMuzzleIsAtOrBelowTheLine) {
    struct Case {
        float y;
        bool fires;
    };
    for (const Case c : {Case{-3.0f, false}, Case{-3.5f, false}, Case{-2.99f, true}}) {
        GunScene s(c.y, 0.5f);
        s.w.frames(64, kDt);
        EXPECT_EQ(!s.shots.empty(), c.fires) << c.y;
        // The rest is for the cases that held fire: 64 ticks are 2 s, so their countdown stands
        // near 0.5 - 2 = -1.5.
        if (c.fires) continue;
        // The countdown kept running below 0: back above the line, it fires in the first tick.
        EXPECT_LT(s.gun->shootSpeedTime, -1.0f) << c.y;
        // The fire points are children of the boss and move with it: for y = -3.5 the boss rises
        // by 1, which brings the muzzle to -2.5.
        s.boss->transform.setPosition({0.0f, -2.5f - c.y, 0.0f});   // muzzle at y = -2.5
        s.w.frames(1, kDt);
        EXPECT_FALSE(s.shots.empty()) << c.y;
    }
}

}  // namespace
}  // namespace iw::test
