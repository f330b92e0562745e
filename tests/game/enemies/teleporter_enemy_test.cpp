#include "game/enemies/teleporter_enemy.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/teleporter_scene.h"

namespace iw::test {
namespace {

using Scene = TeleporterScene<TeleporterEnemy>;

int frameAt(double t) { return int(t / kTeleFrame + 0.5); }

TEST(TeleporterEnemy, WarnsAtHalfASecondJumpsUpAtOneAndAHalfAndReappearsAtTwoAndAHalf) {
    Scene s;
    s.frames(frameAt(1.5) - 1);   // the warning began at 0.5: the jump is due a full second later
    EXPECT_EQ(s.at(), Scene::start);
    EXPECT_TRUE(s.visible());
    EXPECT_EQ(s.flash.count(), 0u);

    s.frames(1);   // 1.5 s
    const glm::vec3 landed = s.at();
    EXPECT_FALSE(s.visible());
    EXPECT_EQ(s.tele->timesTeleported, 1);
    EXPECT_FALSE(s.tele->bellowY);
    EXPECT_GE(landed.x, -0.8f);
    EXPECT_LE(landed.x, 2.1f);
    EXPECT_GE(landed.y, 1.0f);
    EXPECT_LE(landed.y, 3.5f);
    EXPECT_EQ(landed.z, 0.0f);
    ASSERT_EQ(s.flash.count(), 2u);   // where it left, then where it landed
    EXPECT_EQ(s.flash[0].at, Scene::start);
    EXPECT_EQ(s.flash[1].at, landed);

    s.frames(frameAt(2.5) - frameAt(1.5) - 1);
    EXPECT_FALSE(s.visible());
    EXPECT_EQ(s.flashTwo.count(), 0u);
    s.frames(1);   // 2.5 s: the scheduled reappearance reached the hidden entity
    EXPECT_TRUE(s.visible());
    ASSERT_EQ(s.flashTwo.count(), 1u);
    EXPECT_EQ(s.flashTwo[0].at, glm::vec3(landed.x, landed.y, -5.0f));
    EXPECT_EQ(s.flashTwo[0].rotation, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(s.at(), landed);
}

TEST(TeleporterEnemy, NextWarningStartsADrawnIntervalAfterTheJump) {
    for (unsigned long long seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Scene s(seed);
        const std::vector<Move> moves = s.moves(frameAt(12.0));
        ASSERT_GE(moves.size(), 2u);
        // Interval 2 .. 3.5 s, then the one-second warning; each rounded up to a frame.
        const double gap = moves[1].time - moves[0].time;
        EXPECT_GE(gap, 3.0 - 1e-6);
        EXPECT_LE(gap, 4.5 + 2 * kTeleFrame);
    }
}

// Over many draws: six jumps alternating upper, lower, ..., then the drop to y = -8 without hiding,
// and nothing moves it afterwards.
TEST(TeleporterEnemy, AlternatesUpperAndLowerAreasThenDropsOnTheSeventhWarning) {
    struct Area {
        float minX, maxX, minY, maxY;
    };
    const Area upper{-0.8f, 2.1f, 1.0f, 3.5f}, lower{-2.1f, 0.8f, -2.5f, 0.0f};
    for (unsigned long long seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Scene s(seed);
        const std::vector<Move> moves = s.moves(frameAt(60.0));
        ASSERT_EQ(moves.size(), 7u);
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const Area& a = i % 2 == 0 ? upper : lower;
            const glm::vec3 p = moves[i].to;
            EXPECT_TRUE(moves[i].hidden);
            EXPECT_GE(p.x, a.minX);
            EXPECT_LE(p.x, a.maxX);
            EXPECT_GE(p.y, a.minY);
            EXPECT_LE(p.y, a.maxY);
            EXPECT_EQ(p.z, 0.0f);
        }
        const Move& drop = moves[6];
        EXPECT_FALSE(drop.hidden);
        EXPECT_EQ(drop.to.y, -8.0f);
        EXPECT_GE(drop.to.x, -0.8f);
        EXPECT_LE(drop.to.x, 2.1f);
        EXPECT_EQ(s.tele->timesTeleported, 7);
        // Six jumps: a flash where it leaves and one where it lands; the drop only where it leaves.
        EXPECT_EQ(s.flash.count(), 13u);
        EXPECT_EQ(s.flashTwo.count(), 6u);
        EXPECT_TRUE(s.visible());
    }
}

// The height is drawn over +-5.8 and clamped, so both edges of each area are reached often.
TEST(TeleporterEnemy, ClampedHeightsSitOnTheAreaEdges) {
    int upperEdges = 0, lowerEdges = 0;
    for (unsigned long long seed = 1; seed <= 20; ++seed) {
        Scene s(seed);
        for (const Move& m : s.moves(frameAt(60.0))) {
            if (!m.hidden) continue;
            upperEdges += m.to.y == 1.0f || m.to.y == 3.5f;
            lowerEdges += m.to.y == -2.5f || m.to.y == 0.0f;
        }
    }
    EXPECT_GT(upperEdges, 20);
    EXPECT_GT(lowerEdges, 20);
}

TEST(TeleporterEnemy, NarrowRangeClampsTheJumpX) {
    for (unsigned long long seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Scene s(seed, [](TeleporterEnemy& t) { t.teleportRangeX = 0.5f; });
        for (const Move& m : s.moves(frameAt(60.0))) {
            EXPECT_GE(m.to.x, -0.5f);
            EXPECT_LE(m.to.x, 0.5f);
        }
    }
}

TEST(TeleporterEnemy, FiresFromTheMuzzleAndTheBulletGoesThreeSecondsLater) {
    Scene s(3, [](TeleporterEnemy& t) { t.shootTimeMin = t.shootTimeMax = 0.75f; });
    s.frames(frameAt(0.75));
    ASSERT_EQ(s.bullet.count(), 1u);
    const Spawned shot = s.bullet[0];   // a copy: later shots grow the list
    EXPECT_EQ(shot.time, 0.75);
    EXPECT_TRUE(near(shot.at, s.firePoint->transform.position()));
    EXPECT_LT(glm::distance(glm::vec3(shot.rotation * glm::vec3(0, 1, 0)), glm::vec3(0, -1, 0)), 1e-5f);
    ASSERT_EQ(s.muzzle.count(), 1u);
    EXPECT_TRUE(near(s.muzzle[0].at, shot.at));
    EXPECT_EQ(s.muzzle[0].rotation, glm::quat(1, 0, 0, 0));

    s.frames(frameAt(3.0) - 1);
    EXPECT_TRUE(shot.entity.valid());
    s.frames(1);
    EXPECT_FALSE(shot.entity.valid());
}

TEST(TeleporterEnemy, ShotsComeFiveToSevenSecondsApartWhileVisible) {
    for (unsigned long long seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        Scene s(seed, [](TeleporterEnemy& t) { t.minTeleportInterval = t.maxTeleportInterval = 1000.0f; });
        s.frames(frameAt(40.0));   // one jump at 1.5 s, visible from 2.5 s on
        ASSERT_GE(s.bullet.count(), 5u);
        EXPECT_GE(s.bullet[0].time, 5.0);
        EXPECT_LE(s.bullet[0].time, 7.0 + kTeleFrame);
        for (std::size_t i = 1; i < s.bullet.count(); ++i) {
            const double gap = s.bullet[i].time - s.bullet[i - 1].time;
            EXPECT_GE(gap, 5.0 - 1e-6);
            EXPECT_LE(gap, 7.0 + kTeleFrame);
        }
    }
}

TEST(TeleporterEnemy, AShotDueWhileHiddenGoesOffInTheFirstTickAfterReappearing) {
    Scene s(1, [](TeleporterEnemy& t) { t.shootTimeMin = t.shootTimeMax = 2.0f; });
    s.frames(frameAt(2.5));   // hidden from 1.5 to 2.5
    EXPECT_EQ(s.bullet.count(), 0u);
    s.frames(1);
    ASSERT_EQ(s.bullet.count(), 1u);
    EXPECT_EQ(s.bullet[0].time, 2.5 + kTeleFrame);
    // The next one is drawn from the late shot, not from when it fell due.
    s.frames(frameAt(2.0) - 1);
    EXPECT_EQ(s.bullet.count(), 1u);
    s.frames(1);
    EXPECT_EQ(s.bullet.count(), 2u);
}

TEST(TeleporterEnemy, ABulletRemovedByAContactFirstIsNoTrouble) {
    Scene s(1, [](TeleporterEnemy& t) { t.shootTimeMin = t.shootTimeMax = 0.75f; });
    s.frames(frameAt(0.75));
    ASSERT_EQ(s.bullet.count(), 1u);
    s.w.destroy(*s.bullet[0].entity);
    s.frames(frameAt(4.0));
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace iw::test
