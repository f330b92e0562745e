#include "game/enemies/enemy_health.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/visual.h"
#include "tests/game/enemies/health_scene.h"

namespace iw::test {
namespace {

const std::vector<std::string> kPickUpTags = {"HeartUp", "ShotUp", "BombUp", "StarUp"};

// A drop number no set contains, so a test that is not about drops never sees one.
constexpr int kNoDrop = 0;

TEST(EnemyHealth, ShotThatTakesTheLastHitPointKillsInTheSameFramesTick) {
    struct Case {
        int health, damage;
        bool dies;
    };
    // Exactly 0 kills, a remainder of 1 does not.
    for (const Case c : {Case{1, 1, true}, Case{2, 1, false}, Case{3, 5, true}}) {
        SCOPED_TRACE(c.health);
        HealthScene s;
        Entity& enemy = s.enemy({1, 2}, c.health);
        enemy.transform.setRotation(rotationZ(40));
        EnemyHealth& health = *enemy.get<EnemyHealth>();
        health.randomNumber = 7;   // a heart, while none is on the battlefield
        const int points = health.randomScore;
        Handle<Entity> enemyHandle(enemy);
        s.shot({1.2f, 2}, c.damage);

        s.frames(1);   // the contact lands in this frame's physics step, the death in its frame tick
        EXPECT_EQ(s.count("PlayerBullet"), 0);
        EXPECT_EQ(s.score->Score, c.dies ? points : 0);
        EXPECT_EQ(s.audio.plays("EnemyExplode"), c.dies ? 1 : 0);
        EXPECT_EQ(enemyHandle.valid(), !c.dies);
        if (!c.dies) {
            EXPECT_EQ(health.health, c.health - c.damage);
            EXPECT_EQ(s.count("Explosion") + s.count("HeartUp"), 0);
            continue;
        }
        // Effect and pick-up appear where the enemy was, unrotated.
        for (const char* tag : {"Explosion", "HeartUp"}) {
            ASSERT_EQ(s.count(tag), 1) << tag;
            const Entity& made = *s.w.findTagged(tag);
            EXPECT_EQ(made.transform.position(), glm::vec3(1, 2, 0)) << tag;
            EXPECT_EQ(made.transform.rotation(), glm::quat(1, 0, 0, 0)) << tag;
        }
        s.frames(3);
        EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);
        EXPECT_EQ(s.score->Score, points);
    }
}

TEST(EnemyHealth, TakeDamageOnlyLowersHealthAndTheDeathWaitsForTheFrameTick) {
    HealthScene s;
    Entity& enemy = s.enemy({0, 0}, 3);
    EnemyHealth& health = *enemy.get<EnemyHealth>();
    health.randomNumber = kNoDrop;
    Handle<Entity> enemyHandle(enemy);

    health.TakeDamage(5);   // outside a frame: nothing happens yet, and no clamp
    EXPECT_EQ(health.health, -2);
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 0);
    EXPECT_EQ(s.count("Explosion"), 0);
    EXPECT_TRUE(enemyHandle.valid());

    s.frames(1);
    EXPECT_FALSE(enemyHandle.valid());
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);
    EXPECT_EQ(s.count("Explosion"), 1);
}

TEST(EnemyHealth, HitsWithinOneFrameSumToOneDeathOneScoreAndOneDrop) {
    HealthScene s;
    Entity& enemy = s.enemy({0, 0}, 4);
    EnemyHealth& health = *enemy.get<EnemyHealth>();
    health.randomNumber = 19;   // bomb
    const int points = health.randomScore;
    for (float x : {-0.3f, 0.0f, 0.3f}) s.shot({x, 0}, 2);   // 6 damage, all in the first step

    s.frames(1);
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);
    EXPECT_EQ(s.score->Score, points);
    EXPECT_EQ(s.count("BombUp"), 1);
    EXPECT_EQ(s.count("Explosion"), 1);
    EXPECT_EQ(s.count("Enemy"), 0);
}

TEST(EnemyHealth, TwoHeartNumbersDyingInOneFrameDropOneHeart) {
    HealthScene s;
    Entity& first = s.enemy({-2, 0}, 1, "first");
    Entity& second = s.enemy({2, 0}, 1, "second");
    first.get<EnemyHealth>()->randomNumber = 7;
    second.get<EnemyHealth>()->randomNumber = 13;
    const int points = first.get<EnemyHealth>()->randomScore + second.get<EnemyHealth>()->randomScore;
    s.shot({-2, 0}, 1);
    s.shot({2, 0}, 1);

    s.frames(1);
    // The first one's heart already counts as on the battlefield when the second one dies.
    ASSERT_EQ(s.count("HeartUp"), 1);
    EXPECT_EQ(s.w.findTagged("HeartUp")->transform.position(), glm::vec3(-2, 0, 0));
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 2);
    EXPECT_EQ(s.count("Explosion"), 2);
    EXPECT_EQ(s.score->Score, points);
}

// What each drop number leaves behind on an empty battlefield.
std::string dropFor(int n) {
    if (n == 7 || n == 13) return "HeartUp";
    if (n == 3 || n == 5 || n == 17) return "ShotUp";
    if (n == 19) return "BombUp";
    if (n == 1 || n == 6 || n == 12 || n == 18 || n == 22) return "StarUp";
    return "";
}

TEST(EnemyHealth, EveryDropNumberOfTheDefaultRangeDropsItsKindOrNothing) {
    int drops = 0;
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE(n);
        HealthScene s;
        Entity& enemy = s.enemy({0, 1}, 0);
        enemy.get<EnemyHealth>()->randomNumber = n;
        s.frames(1);
        const std::string expected = dropFor(n);
        for (const std::string& tag : kPickUpTags) EXPECT_EQ(s.count(tag), tag == expected ? 1 : 0) << tag;
        drops += expected.empty() ? 0 : 1;
    }
    EXPECT_EQ(drops, 11);   // 29 of 40 numbers drop nothing
}

TEST(EnemyHealth, AKindAlreadyOnTheBattlefieldIsNotDroppedAgainNorReplaced) {
    struct Case {
        std::string present;   // pick-up placed before the death
        int number;
        std::string dropped;   // the new pick-up, or "" for none
    };
    const Case cases[] = {
        {"StarUp", 12, ""},          // a star blocks further stars...
        {"StarUp", 5, "ShotUp"},     // ...and only stars
        {"HeartUp", 7, ""},          // no other kind drops in the heart's place
        {"ShotUp", 17, ""},
        {"BombUp", 19, ""},
        {"BombUp", 13, "HeartUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present + " " + std::to_string(c.number));
        HealthScene s;
        s.w.spawn(*taggedTemplate("placed", c.present), {4, 4, 0});
        Entity& enemy = s.enemy({0, 0}, 0);
        EnemyHealth& health = *enemy.get<EnemyHealth>();
        health.randomNumber = c.number;
        s.frames(1);
        for (const std::string& tag : kPickUpTags)
            EXPECT_EQ(s.count(tag), (tag == c.present ? 1 : 0) + (tag == c.dropped ? 1 : 0)) << tag;
    }
}

TEST(EnemyHealth, DrawsDropNumberAndScoreAtCreationWithinTheirRanges) {
    HealthScene s;
    std::set<int> numbers, scores;
    for (int i = 0; i < 400; ++i) {
        EnemyHealth& h = *s.enemy({float(i % 20), 50.0f + float(i / 20)}, 10).get<EnemyHealth>();
        numbers.insert(h.randomNumber);
        scores.insert(h.randomScore);
    }
    EXPECT_EQ(scores, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(numbers.size(), 40u);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 39);

    // A template's own range, set before creation, bounds the draw.
    std::vector<EnemyHealth*> narrow;
    {
        World::BuildScope build(s.w);
        for (int i = 0; i < 100; ++i) {
            EnemyHealth& h = s.w.createEntity("narrow").add<EnemyHealth>();
            h.health = 10;
            h.powerUpBroj = 3;
            narrow.push_back(&h);
        }
    }
    std::set<int> small;
    for (EnemyHealth* h : narrow) small.insert(h->randomNumber);
    EXPECT_EQ(*small.rbegin(), 2);
    EXPECT_EQ(small.size(), 3u);
}

TEST(EnemyHealth, DeathWithoutSceneServicesOrTemplatesStillRemovesTheEnemy) {
    // A bare world: no sound registry, no score keeper, no templates assigned.
    QuietWorld w;
    Entity* bare = nullptr;
    {
        World::BuildScope build(w);
        bare = &w.createEntity("bare");
        bare->setTag("Enemy");
        EnemyHealth& h = bare->add<EnemyHealth>();
        h.health = 0;
        h.randomNumber = 7;
    }
    Handle<Entity> handle(bare);
    w.frames(1);
    EXPECT_FALSE(handle.valid());
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

// A landed hit draws the enemy white for two frames at 30 fps: its own drawing and its plain parts,
// not another target riding on it nor its shadow. The hit itself lands as before.
TEST(EnemyHealth, ALandedHitFlashesTheEnemyWhiteForTwoFrames) {
    HealthScene s;
    Entity& enemy = s.enemy({0, 0}, 5);
    Visual *body = nullptr, *wing = nullptr, *rider = nullptr, *shadow = nullptr;
    {
        World::BuildScope build(s.w);
        body = &enemy.add<Visual>();
        wing = &s.w.createEntity("wing", &enemy).add<Visual>();
        shadow = &s.w.createEntity("shadow", &enemy).add<Visual>();
        shadow->flashes = false;
        Entity& other = s.w.createEntity("rider", &enemy);
        other.setTag("Enemy");
        rider = &other.add<Visual>();
    }
    EnemyHealth& health = *enemy.get<EnemyHealth>();
    health.randomNumber = kNoDrop;
    s.shot({0.2f, 0}, 1);
    std::vector<bool> white, wingWhite, riderWhite, shadowWhite;
    for (int i = 0; i < 4; ++i) {
        s.frames(1);
        white.push_back(body->flashing(s.w.time()));
        wingWhite.push_back(wing->flashing(s.w.time()));
        riderWhite.push_back(rider->flashing(s.w.time()));
        shadowWhite.push_back(shadow->flashing(s.w.time()));
    }
    EXPECT_EQ(white, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(wingWhite, white);
    EXPECT_EQ(riderWhite, std::vector<bool>(4, false));
    EXPECT_EQ(shadowWhite, std::vector<bool>(4, false));
    EXPECT_EQ(health.health, 4);
    EXPECT_EQ(s.score->Score, 0);
}

}  // namespace
}  // namespace iw::test
