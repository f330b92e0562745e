#include "game/enemies/ranged_enemy_movement.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/hunter_scene.h"

namespace iw::test {
namespace {

constexpr float kFrame = 0.125f;   // exact in binary: hover times run down to exact values
constexpr float kStep = 3.0f * kFrame;

struct RangedScene {
    QuietWorld w;
    Handle<Entity> player, enemy, left, right, center, centerDown;
    RangedEnemyMovement* ranged = nullptr;

    RangedScene(glm::vec2 playerAt, glm::vec3 enemyAt, float timeToFlyAway = 17.0f) {
        World::BuildScope scope(w);
        player = makePlayer(w, playerAt);
        Entity& e = w.createEntity("ranged");
        e.transform.setPosition(enemyAt);
        auto flame = [&](const char* name) { return Handle<Entity>(w.createEntity(name, &e)); };
        left = flame("exhaust left");
        right = flame("exhaust right");
        center = flame("exhaust center");
        centerDown = flame("exhaust center down");
        ranged = &e.add<RangedEnemyMovement>();
        ranged->exhaustLeft = left;
        ranged->exhaustRight = right;
        ranged->exhaustCenter = center;
        ranged->exhaustCenterDown = centerDown;
        ranged->timeToFlyAway = timeToFlyAway;
        enemy = e;
    }
    void frames(int n) { w.frames(n, kFrame); }
    glm::vec3 at() const { return enemy->transform.position(); }
    void movePlayerTo(float x) { player->transform.setPosition({x, -3.4f, 0.0f}); }
};

TEST(RangedEnemyMovement, CreationLightsOnlyTheCentreFlame) {
    RangedScene s({1.0f, -3.4f}, {0.0f, 5.0f, 0.0f});
    EXPECT_FALSE(s.left->activeSelf());
    EXPECT_FALSE(s.right->activeSelf());
    EXPECT_TRUE(s.center->activeSelf());
    EXPECT_FALSE(s.centerDown->activeSelf());
}

// Where it heads for each player x, and which side flame burns on the way.
TEST(RangedEnemyMovement, KeepsSidewaysAwayFromThePlayer) {
    struct Case {
        float playerX;
        glm::vec3 station;
        bool left, right;
    };
    const glm::vec3 rightStation{2, 2.5f, 0}, leftStation{-2, 2.5f, 0}, centreStation{0, 2.5f, 0};
    const Case cases[] = {
        {-3.0f, centreStation, true, false}, {-1.8f, centreStation, true, false},
        {1.8f, leftStation, false, true},    {3.0f, leftStation, false, true},
        {-0.6f, rightStation, true, false},  {0.0f, rightStation, true, false},
        {0.6f, rightStation, true, false},
    };
    const glm::vec3 start{0.7f, 4.0f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerX);
        RangedScene s({c.playerX, -3.4f}, start);
        s.frames(2);
        EXPECT_TRUE(near(s.at(), start + glm::normalize(c.station - start) * (2 * kStep)));
        EXPECT_EQ(s.left->activeSelf(), c.left);
        EXPECT_EQ(s.right->activeSelf(), c.right);
        s.frames(40);
        EXPECT_EQ(s.at(), c.station);
        // Arrived: no sideways movement, so both side flames are out.
        EXPECT_FALSE(s.left->activeSelf());
        EXPECT_FALSE(s.right->activeSelf());
    }
}

TEST(RangedEnemyMovement, ThePlayerBetweenTheZonesFreezesItAndPutsTheSideFlamesOut) {
    for (float between : {1.0f, -1.0f, 0.61f, -1.79f}) {
        SCOPED_TRACE(between);
        RangedScene s({0.0f, -3.4f}, {0.0f, 4.0f, 0.0f});
        s.frames(3);
        ASSERT_TRUE(s.left->activeSelf());   // on its way to the right station
        const glm::vec3 held = s.at();
        s.movePlayerTo(between);
        s.frames(1);
        EXPECT_EQ(s.at(), held);
        EXPECT_FALSE(s.left->activeSelf());
        EXPECT_FALSE(s.right->activeSelf());
    }
}

TEST(RangedEnemyMovement, LeavesDownwardOnceTheHoverTimeHasRunOut) {
    RangedScene s({0.0f, -3.4f}, {2.0f, 2.5f, 0.0f}, 1.1f);
    s.frames(9);   // 1.1 - 9 x 0.125 < 0
    const glm::vec3 from = s.at();
    s.frames(1);
    EXPECT_TRUE(near(s.at(), from + glm::normalize(glm::vec3(0, -8, 0) - from) * kStep));
    EXPECT_FALSE(s.left->activeSelf());
    EXPECT_FALSE(s.right->activeSelf());
    EXPECT_FALSE(s.center->activeSelf());
    EXPECT_TRUE(s.centerDown->activeSelf());
    // Wherever the player goes now, it keeps leaving.
    s.movePlayerTo(-3.0f);
    s.frames(200);
    EXPECT_EQ(s.at(), glm::vec3(0, -8, 0));
}

// A hover time that lands exactly on 0 leaves it in neither state: it hovers in place for good.
TEST(RangedEnemyMovement, AHoverTimeEndingExactlyOnZeroHoldsItInPlace) {
    RangedScene s({0.0f, -3.4f}, {1.0f, 2.5f, 0.0f}, 0.5f);
    s.frames(4);   // 0.5 - 4 x 0.125 = 0 exactly
    const glm::vec3 held = s.at();
    s.movePlayerTo(-3.0f);
    s.frames(50);
    EXPECT_EQ(s.at(), held);
    EXPECT_FALSE(s.centerDown->activeSelf());
}

TEST(RangedEnemyMovement, WithoutAPlayerItWaitsInTheCentreAndKeepsItsHoverTime) {
    RangedScene s({0.0f, -3.4f}, {2.0f, 2.5f, 0.0f}, 1.05f);
    s.frames(4);   // half a second of hovering at the right station: 0.55 s left
    s.player->setActive(false);
    s.frames(40);   // five seconds without a player
    EXPECT_EQ(s.at(), glm::vec3(0, 2.5f, 0));
    s.player->setActive(true);
    s.frames(3);   // 0.375 s more: still hovering, heading back to the right station
    EXPECT_EQ(s.at(), glm::vec3(3 * kStep, 2.5f, 0));
    s.frames(2);   // 0.625 s in all with a player: the 0.55 s left has run out
    const glm::vec3 before = s.at();
    s.frames(1);
    EXPECT_LT(s.at().y, before.y);
    EXPECT_TRUE(s.centerDown->activeSelf());
}

}  // namespace
}  // namespace iw::test
