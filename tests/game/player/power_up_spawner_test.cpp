/*
 * Checks that power-ups are handed out in shuffled cycles, one every 15 s of game time, at
 * randomly drawn points. SpawnerScene fills a spawner with templates that log their kind, position
 * and frame in one list. The first spawn happens while the scene is being built; the tests then
 * step a number of intervals and read the log.
 */
#include "game/player/power_up_spawner.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

// A power of two is exact in binary, so 480 steps add up to exactly 15 s and the tests can demand
// exact frames.
constexpr float kDt = 1.0f / 32.0f;
constexpr int kInterval = 480;   // frames in the default 15 s

struct Spawned {
    std::string kind;
    glm::vec3 at;
    long long frame;
};

struct SpawnerScene {
    QuietWorld w;
    std::vector<Spawned> spawned;
    std::vector<glm::vec3> points{{-2.0f, 6.0f, 0.0f}, {0.0f, 6.0f, 0.0f}, {2.0f, 6.0f, 0.0f}};
    PowerUpSpawner* spawner = nullptr;

    explicit SpawnerScene(std::vector<std::string> kinds, float timeScale = 1.0f) {
        w.setTimeScale(timeScale);
        // Holds back the creation hooks until the constructor ends; the spawner is added before
        // its lists are filled and would otherwise start with them empty.
        World::BuildScope build(w);
        Entity& e = w.createEntity("powerUpSpawner");
        spawner = &e.add<PowerUpSpawner>();
        // The templates capture this, so the scene must stay where it was built.
        for (const std::string& kind : kinds)
            spawner->powerUpTemplates.push_back(makeTemplate(kind, [this, kind](Entity& root) {
                spawned.push_back({kind, root.transform.position(), root.world().frameCount()});
            }));
        for (glm::vec3 p : points) {
            Entity& point = w.createEntity("spawnPoint");
            point.transform.setPosition(p);
            spawner->spawnPoints.push_back(point);
        }
    }
};

bool isPermutation(std::vector<int> order, int n) {
    std::vector<int> want(std::size_t(std::max(n, 0)));
    std::iota(want.begin(), want.end(), 0);
    std::sort(order.begin(), order.end());
    return order == want;
}

TEST(PowerUpSpawner, RandomizeIndicesGivesEveryOrderEquallyOften) {
    SpawnerScene s({});
    for (int n : {-3, 0, 1, 2, 7}) EXPECT_TRUE(isPermutation(s.spawner->RandomizeIndices(n), n)) << n;
    EXPECT_TRUE(s.spawner->RandomizeIndices(0).empty());
    EXPECT_TRUE(s.spawner->RandomizeIndices(-1).empty());
    // The naive shuffle (j over the whole array) would favour some orders by a quarter.
    constexpr int kDraws = 60000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < kDraws; ++i) ++seen[s.spawner->RandomizeIndices(3)];
    ASSERT_EQ(seen.size(), 6u);
    // Six orders share 60000 draws, so 10000 each. The naive shuffle gives an order 5/27 or 4/27
    // of them, about 11111 or 8889, well outside the 450 allowed, while chance alone spreads a
    // count by about 91.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, kDraws / 6, 450);
}

TEST(PowerUpSpawner, EveryCycleHandsOutEachTemplateOnceOnTheBeat) {
    SpawnerScene s({"HeartUp", "ShotUp", "BombUp"});
    ASSERT_EQ(s.spawned.size(), 1u);   // the first comes with the spawner
    // Counted from the build, spawns fall at frames 0, 480 and so on up to 5280; stopping at 5759
    // leaves out the thirteenth, due at 5760.
    s.w.frames(kInterval * 12 - 1, kDt);
    ASSERT_EQ(s.spawned.size(), 12u);
    for (std::size_t cycle = 0; cycle < 4; ++cycle) {
        std::vector<std::string> kinds;
        for (std::size_t i = 0; i < 3; ++i) kinds.push_back(s.spawned[cycle * 3 + i].kind);
        EXPECT_THAT(kinds, ::testing::UnorderedElementsAre("HeartUp", "ShotUp", "BombUp")) << cycle;
    }
    std::map<int, int> perPoint;
    for (std::size_t i = 0; i < s.spawned.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(s.spawned[i].frame - s.spawned[i - 1].frame, kInterval) << i;
        }
        const auto p = std::find(s.points.begin(), s.points.end(), s.spawned[i].at);
        ASSERT_NE(p, s.points.end()) << i;
        ++perPoint[int(p - s.points.begin())];
    }
    // Points are drawn independently, so some repeat within twelve spawns.
    EXPECT_GT(perPoint.size(), 1u);
}

TEST(PowerUpSpawner, RepeatedEntryComesTwicePerCycle) {
    SpawnerScene s({"StarUp", "StarUp", "HeartUp"});
    s.w.frames(kInterval * 9 - 1, kDt);
    ASSERT_EQ(s.spawned.size(), 9u);
    for (std::size_t cycle = 0; cycle < 3; ++cycle) {
        const auto first = s.spawned.begin() + std::ptrdiff_t(cycle * 3);
        EXPECT_EQ(std::count_if(first, first + 3, [](const Spawned& p) { return p.kind == "StarUp"; }), 2) << cycle;
    }
}

TEST(PowerUpSpawner, FirstPickUpAppearsWhileFrozenAndTheBeatWaitsForTime) {
    SpawnerScene s({"HeartUp", "ShotUp"}, 0.0f);
    EXPECT_EQ(s.spawned.size(), 1u);
    s.w.frames(2000, kDt);
    EXPECT_EQ(s.spawned.size(), 1u);
    s.w.setTimeScale(1.0f);
    // The 2000 frozen frames count for nothing, so a full interval is still due after time
    // resumes.
    s.w.frames(kInterval, kDt);
    EXPECT_EQ(s.spawned.size(), 2u);
}

TEST(PowerUpSpawner, NothingToHandOutStaysIdle) {
    SpawnerScene s({});
    s.w.frames(kInterval * 3, kDt);
    EXPECT_TRUE(s.spawned.empty());
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace iw::test
