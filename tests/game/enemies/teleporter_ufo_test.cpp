#include "game/enemies/teleporter_ufo.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/teleporter_scene.h"

namespace iw::test {
namespace {

using Scene = TeleporterScene<TeleporterUFO>;

constexpr int kMinute = int(60.0f / kTeleFrame);

// Over many draws: nine hidden jumps inside the band, each at least 2.5 from the landing before it
// (the first from (0, 0)), then the drop to y = -8; an egg is laid where it stood before each of the ten.
TEST(TeleporterUFO, JumpsFarFromItsLastLandingLayingAnEggEachTimeThenDrops) {
    for (unsigned long long seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Scene s(seed);
        const std::vector<Move> moves = s.moves(kMinute);
        ASSERT_EQ(moves.size(), 10u);
        glm::vec2 last{0.0f, 0.0f};
        for (std::size_t i = 0; i < 9; ++i) {
            SCOPED_TRACE(i);
            const glm::vec3 p = moves[i].to;
            EXPECT_TRUE(moves[i].hidden);
            EXPECT_GE(glm::distance(glm::vec2(p), last), 2.5f);
            EXPECT_GE(p.x, -2.1f);
            EXPECT_LE(p.x, 2.1f);
            EXPECT_GE(p.y, -1.5f);
            EXPECT_LE(p.y, 4.0f);
            EXPECT_EQ(p.z, 0.0f);
            last = glm::vec2(p);
        }
        EXPECT_FALSE(moves[9].hidden);
        EXPECT_EQ(moves[9].to.y, -8.0f);
        EXPECT_EQ(s.tele->timesTeleported, 10);
        ASSERT_EQ(s.egg.count(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(s.egg[i].at, moves[i].from) << "egg " << i;
            EXPECT_EQ(s.egg[i].rotation, glm::quat(1, 0, 0, 0));
        }
        EXPECT_EQ(s.flash.count(), 19u);
        EXPECT_EQ(s.flashTwo.count(), 9u);
    }
}

TEST(TeleporterUFO, EggGoesDownBeforeTheDepartureFlash) {
    Scene s;
    s.moves(kMinute);
    ASSERT_GE(s.flash.count(), 1u);
    // Both are made in the same tick; instances are numbered in creation order.
    EXPECT_LT(s.egg[0].entity->serial(), s.flash[0].entity->serial());
}

TEST(TeleporterUFO, FirstWarningComesADrawnOneToThreeSecondsAfterCreation) {
    for (unsigned long long seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Scene s(seed);
        const std::vector<Move> moves = s.moves(kMinute / 6);
        ASSERT_GE(moves.size(), 1u);
        EXPECT_GE(moves[0].time, 2.0 - 1e-6);
        EXPECT_LE(moves[0].time, 4.0 + 2 * kTeleFrame);
    }
}

// The spacing is against the last landing at z = 0, in 3D: a UFO standing off the plane keeps its z
// and is far enough from any landing by depth alone.
TEST(TeleporterUFO, KeepsItsZAndMeasuresTheSpacingInDepthToo) {
    for (unsigned long long seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        TeleporterScene<TeleporterUFO> s(seed, [](TeleporterUFO& u) {
            u.entity().transform.setPosition({0.0f, 0.0f, 3.0f});
            u.teleportRangeX = 0.1f;   // a band this narrow would often fail the spacing in the plane
        });
        const std::vector<Move> moves = s.moves(kMinute);
        ASSERT_EQ(moves.size(), 10u);
        for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(moves[i].to.z, 3.0f);
        EXPECT_EQ(moves[9].to.z, 0.0f);   // the drop puts it on the plane
    }
}

}  // namespace
}  // namespace iw::test
