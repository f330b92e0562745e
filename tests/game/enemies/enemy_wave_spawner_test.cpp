#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/enemies/enemy_wave_spawner.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

using State = EnemyWaveSpawner::SpawnState;

// 1/4 s frames: every time in these tests is a whole number of frames, so counts are exact.
constexpr float kFrame = 0.25f;

TemplateRef enemyTemplate(const std::string& name = "Enemy") {
    return makeTemplate(name, [](Entity& root) { root.setTag("Enemy"); });
}

EnemyWaveSpawner::Wave wave(int count, float rate, TemplateRef templ = enemyTemplate()) {
    return {"wave", std::move(templ), count, rate};
}

struct SpawnerScene {
    QuietWorld w;
    Entity* pointA = nullptr;
    Entity* pointB = nullptr;
    Entity* spawnerEntity = nullptr;
    EnemyWaveSpawner* spawner = nullptr;

    explicit SpawnerScene(std::vector<EnemyWaveSpawner::Wave> waves, float timeBetweenWaves = 1.0f,
                          bool withSpawnPoints = true, bool startActive = true) {
        World::BuildScope build(w);
        pointA = &w.createEntity("pointA");
        pointA->transform.setPositionAndRotation({-2, 4, 0}, rotationZ(30));
        pointB = &w.createEntity("pointB");
        pointB->transform.setPositionAndRotation({3, 5, 0}, rotationZ(-90));
        spawnerEntity = &w.createEntity("spawner");
        spawnerEntity->setActive(startActive);
        spawner = &spawnerEntity->add<EnemyWaveSpawner>();
        spawner->waves = std::move(waves);
        spawner->timeBetweenWaves = timeBetweenWaves;
        if (withSpawnPoints) spawner->spawnPoints = {pointA, pointB};
    }

    void frames(int n) { w.frames(n, kFrame); }
    std::vector<Entity*> enemies() const { return w.findAllTagged("Enemy"); }
    int enemyCount() const { return int(enemies().size()); }
    void killAll() {
        for (Entity* e : enemies()) w.destroy(*e);
    }
};

// Frame by frame through one wave of three at rate 2 with a 1 s pause (frame 1 is the first step).
TEST(EnemyWaveSpawner, CountsDownSpawnsAtItsRateThenWaitsAndLooksOnceASecond) {
    SpawnerScene s({wave(3, 2.0f)});
    EXPECT_EQ(s.spawner->State(), State::COUNTING);
    EXPECT_EQ(s.spawner->WaveCountDown(), 1.0f);
    EXPECT_EQ(s.spawner->NextWave(), 1);

    struct Row {
        int frame;
        State state;
        int enemies;
    };
    // Countdown 1 -> 0 over frames 1-4; frame 5 finds it at 0 and starts the wave: an enemy now,
    // then one each 0.5 s (frames 7, 9); the pause after the third ends in frame 11, 1.5 s after the first.
    const Row rows[] = {{4, State::COUNTING, 0}, {5, State::SPAWNING, 1}, {6, State::SPAWNING, 1},
                        {7, State::SPAWNING, 2}, {9, State::SPAWNING, 3}, {10, State::SPAWNING, 3},
                        {11, State::WAITING, 3}, {15, State::WAITING, 3}};
    int at = 0;
    for (const Row& r : rows) {
        s.frames(r.frame - at);
        at = r.frame;
        EXPECT_EQ(s.spawner->State(), r.state) << "frame " << r.frame;
        EXPECT_EQ(s.enemyCount(), r.enemies) << "frame " << r.frame;
    }
    EXPECT_LE(s.spawner->WaveCountDown(), 0.0f);   // not reset while the wave runs

    // Frame 15 was the first look (1 s after entering WAITING) and saw enemies. Killing them just
    // after it keeps the wave open until the next look, one second later, in frame 19.
    s.killAll();
    s.frames(3);
    EXPECT_EQ(s.spawner->State(), State::WAITING);
    s.frames(1);
    EXPECT_EQ(s.spawner->State(), State::COUNTING);
    EXPECT_EQ(s.spawner->WaveCountDown(), 0.75f);   // the new countdown already lost this frame's time
    EXPECT_EQ(s.spawner->NextWave(), 1);            // a single wave plays again

    s.frames(3);   // countdown 0.75 -> 0
    EXPECT_EQ(s.enemyCount(), 0);
    s.frames(1);
    EXPECT_EQ(s.spawner->State(), State::SPAWNING);
    EXPECT_EQ(s.enemyCount(), 1);
}

TEST(EnemyWaveSpawner, FirstWaveComesFiveSecondsAfterTheEntityIsFirstActive) {
    EXPECT_EQ(EnemyWaveSpawner().timeBetweenWaves, 5.0f);
    SpawnerScene s({wave(1, 1.0f)}, 5.0f, true, /*startActive=*/false);
    s.frames(40);
    EXPECT_EQ(s.enemyCount(), 0);
    s.spawnerEntity->setActive(true);
    EXPECT_EQ(s.spawner->WaveCountDown(), 5.0f);
    s.frames(20);   // 5 s of countdown
    EXPECT_EQ(s.enemyCount(), 0);
    s.frames(1);
    EXPECT_EQ(s.enemyCount(), 1);
}

TEST(EnemyWaveSpawner, WaveOfZeroGoesStraightToWaitingInTheSameTick) {
    SpawnerScene s({wave(0, 2.0f)});
    s.frames(5);
    EXPECT_EQ(s.spawner->State(), State::WAITING);
    EXPECT_EQ(s.enemyCount(), 0);
    s.frames(3);
    EXPECT_EQ(s.spawner->State(), State::WAITING);   // first look only 1 s after entering WAITING
    s.frames(1);
    EXPECT_EQ(s.spawner->State(), State::COUNTING);
    EXPECT_EQ(s.spawner->WaveCountDown(), 0.75f);
}

TEST(EnemyWaveSpawner, PlaysWavesInOrderAndWrapsToTheFirst) {
    SpawnerScene s({wave(1, 4.0f, enemyTemplate("first")), wave(1, 4.0f, enemyTemplate("second")),
                    wave(1, 4.0f, enemyTemplate("third"))});
    std::vector<std::string> spawned;
    std::vector<int> numbers{s.spawner->NextWave()};
    for (int frame = 0; frame < 200 && spawned.size() < 4; ++frame) {
        s.frames(1);
        for (Entity* e : s.enemies()) {
            spawned.push_back(e->name());
            s.w.destroy(*e);   // killed at once, so each wave ends at its first look
        }
        if (s.spawner->NextWave() != numbers.back()) numbers.push_back(s.spawner->NextWave());
    }
    EXPECT_EQ(spawned, (std::vector<std::string>{"first", "second", "third", "first"}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 1}));
}

TEST(EnemyWaveSpawner, EnemiesAppearAtRandomSpawnPointsWithTheirRotation) {
    SpawnerScene s({wave(40, 4.0f)});
    s.frames(4 + 40);
    const auto enemies = s.enemies();
    ASSERT_EQ(enemies.size(), 40u);
    std::set<std::string> used;
    for (Entity* e : enemies) {
        const Entity* point = e->transform.position() == s.pointA->transform.position() ? s.pointA
                              : e->transform.position() == s.pointB->transform.position() ? s.pointB
                                                                                          : nullptr;
        ASSERT_NE(point, nullptr) << "enemy away from every spawn point";
        EXPECT_LT(angleBetween(e->transform.rotation(), point->transform.rotation()), 0.01f);
        used.insert(point->name());
    }
    EXPECT_EQ(used.size(), 2u);
}

// Every active entity tagged "Enemy" keeps the wave open, whoever made it; inactive ones do not.
TEST(EnemyWaveSpawner, AnyActiveEnemyInTheSceneKeepsItWaiting) {
    SpawnerScene s({wave(0, 1.0f)});
    Entity& hidden = s.w.createEntity("hidden");
    hidden.setTag("Enemy");
    hidden.setActive(false);
    s.frames(9);
    EXPECT_EQ(s.spawner->State(), State::COUNTING);   // the inactive one did not count

    Entity& placed = s.w.createEntity("placed");
    placed.setTag("Enemy");
    s.frames(400);
    EXPECT_EQ(s.spawner->State(), State::WAITING);
    s.w.destroy(placed);
    s.frames(4);
    EXPECT_EQ(s.spawner->State(), State::COUNTING);
}

TEST(EnemyWaveSpawner, TimeScaleZeroFreezesCountdownsAndPauses) {
    SpawnerScene s({wave(2, 1.0f)});
    auto frozenFor = [&](int n) {
        s.w.setTimeScale(0.0f);
        s.frames(n);
        s.w.setTimeScale(1.0f);
    };

    s.frames(2);
    frozenFor(100);
    EXPECT_EQ(s.spawner->WaveCountDown(), 0.5f);
    EXPECT_EQ(s.spawner->State(), State::COUNTING);

    s.frames(3);   // countdown out, first enemy
    EXPECT_EQ(s.enemyCount(), 1);
    frozenFor(100);
    EXPECT_EQ(s.enemyCount(), 1);
    EXPECT_EQ(s.spawner->State(), State::SPAWNING);

    s.frames(8);   // second enemy after 1 s, then its own pause: WAITING
    EXPECT_EQ(s.enemyCount(), 2);
    EXPECT_EQ(s.spawner->State(), State::WAITING);
    s.killAll();
    frozenFor(100);   // the living-enemy test stands still too
    EXPECT_EQ(s.spawner->State(), State::WAITING);
    s.frames(4);
    EXPECT_EQ(s.spawner->State(), State::COUNTING);
}

TEST(EnemyWaveSpawner, DeactivatedEntityStopsAtOnce) {
    {
        SpawnerScene s({wave(5, 2.0f)});
        s.frames(5);
        ASSERT_EQ(s.enemyCount(), 1);
        s.spawnerEntity->setActive(false);   // mid-wave: the rest of it never comes
        s.frames(100);
        EXPECT_EQ(s.enemyCount(), 1);
    }
    {
        SpawnerScene s({wave(1, 1.0f)});
        s.frames(2);
        s.spawnerEntity->setActive(false);   // mid-countdown
        s.frames(100);
        EXPECT_EQ(s.spawner->WaveCountDown(), 0.5f);
        EXPECT_EQ(s.enemyCount(), 0);
    }
    {
        SpawnerScene s({wave(0, 1.0f)});
        s.frames(5);
        ASSERT_EQ(s.spawner->State(), State::WAITING);
        s.spawnerEntity->setActive(false);   // no living-enemy test either
        s.frames(100);
        EXPECT_EQ(s.spawner->State(), State::WAITING);
    }
}

TEST(EnemyWaveSpawner, MissingSpawnPointsLogOneErrorAtCreationAndCreateNothing) {
    SpawnerScene s({wave(2, 2.0f)}, 1.0f, /*withSpawnPoints=*/false);
    const auto& lines = s.w.log().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "No spawn points referenced!");

    s.frames(60);   // waves still come and go, with nowhere to put their enemies
    EXPECT_EQ(s.enemyCount(), 0);
    EXPECT_EQ(s.w.log().lines().size(), 1u);

    SpawnerScene fine({wave(1, 1.0f)});
    EXPECT_TRUE(fine.w.log().lines().empty());
}

TEST(EnemyWaveSpawner, UnsetEnemyTemplateIsOneLoggedMissingReferenceAndTheGameGoesOn) {
    SpawnerScene s({wave(3, 2.0f, nullptr)});
    int ticksAfter = 0;
    {
        World::BuildScope build(s.w);
        auto journal = std::make_shared<Journal>();
        auto& probe = s.w.createEntity("probe").add<Probe>(journal, "probe");
        probe.whenTicked = [&ticksAfter](Probe&) { ++ticksAfter; };
    }
    s.frames(40);   // 5 s countdown at 1/4 s frames, then the wave tries to spawn
    EXPECT_EQ(s.enemyCount(), 0);
    ASSERT_EQ(s.w.log().count(LogLevel::Error), 1);
    EXPECT_NE(s.w.log().lines().back().text.find("enemy template"), std::string::npos);
    EXPECT_EQ(ticksAfter, 40);   // every frame after the failure still ran
}

TEST(EnemyWaveSpawner, WithoutWavesItNeverStartsOne) {
    SpawnerScene s({});
    s.frames(60);
    EXPECT_EQ(s.spawner->State(), State::COUNTING);
    EXPECT_EQ(s.enemyCount(), 0);
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace iw::test
