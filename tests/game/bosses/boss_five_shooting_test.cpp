/*
 * Drives a fully built fifth boss through its health stages and its shots, and checks what it
 * shows, spawns and plays. Damage is queued as a player shot and takes effect when the next frame
 * runs, so a hit is followed by frames before anything is checked. Recording templates append each
 * spawn to one shared list, which the tests read back together with the stage flags, the audio
 * events and the boss's position. Stage tests let health alone drive the boss, while most shot
 * tests force the countdown and the draw to get one known shot.
 */
#include "game/bosses/boss_five_shooting.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/silent_audio.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "game/bosses/boss_five_movement_one.h"
#include "game/bosses/boss_five_movement_three.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/bose_five_movement_two.h"
#include "game/bosses/floating_health_bar.h"
#include "game/player/laser_controller.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// A power of two, so it is exact in binary: 32 ticks add up to one second without rounding drift,
// and lifetimes can be checked to the very tick.
constexpr float kDt = 1.0f / 32.0f;

// Copied at the moment of the spawn, because by the time a test looks the entity may be gone and
// the boss may have moved.
struct Spawned {
    std::string kind;   // the template's name
    glm::vec3 at;
    glm::quat rotation;
    long long frame;
    glm::vec3 bossAt;   // where the boss stood at that moment
};

// The fifth boss as a scene builds it: body tagged "BossOne" with its real health and bar, seven
// body parts, muzzles and explosion points below it, and the three movements, each with its own
// band of waypoints (stage 1 at y = 3, stage 2 at y = 6..7, stage 3 at y = -2..-1). The brain
// comes before the movements, so the later stages' movements make their creation draws at the
// transformation that first enables them. Damage arrives through real player shots.
struct FiveBoss {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    // Shared because each recording template's builder holds its own copy of the pointer, so the
    // list lives as long as any builder that can still append to it.
    std::shared_ptr<std::vector<Spawned>> spawned = std::make_shared<std::vector<Spawned>>();
    Entity* boss = nullptr;
    BossOneHealth* health = nullptr;
    BossFiveShooting* brain = nullptr;
    Entity* firePoint = nullptr;
    Entity* firePointThree = nullptr;
    Entity* explosionPoints[3] = {};
    std::vector<Entity*> parts;   // brain, vrat, ramena, ruke, rukeDva, vrtuljak, crveno
    BossFiveMovementOne* one = nullptr;
    BoseFiveMovementTwo* two = nullptr;
    BossFiveMovementThree* three = nullptr;
    // The waypoint positions by stage, index 0 for stage 1. They are the same values the movements
    // receive, which lets onWaypointOf compare exactly.
    std::vector<glm::vec3> bands[3];
    TemplateRef shotTemplate;

    // The default shootSpeed of 100 keeps shots one and two from repeating during a test, and the
    // fixed seed makes the random draws the same on each run.
    explicit FiveBoss(float maxHealth, float shootSpeed = 100.0f, unsigned long long seed = 1) {
        w.random().seed(seed);
        // Component creation waits until this scope closes at the end of the constructor. Fields
        // set after add, such as maxHealth and the movements' Points, are therefore in place when
        // creation reads them.
        World::BuildScope build(w);
        makeSceneManager(w, {"Transformation", "BossDead", "EnemyHit"});
        Entity& cam = w.createEntity("Main Camera");
        Camera& camera = cam.add<Camera>();

        boss = &w.createEntity("BossFive");
        boss->setTag("BossOne");
        boss->transform.setPosition({0.0f, 3.0f, 0.0f});
        boss->add<CircleCollider2D>(1.0f, true);
        health = &boss->add<BossOneHealth>();
        health->maxHealth = maxHealth;
        Entity& barEntity = w.createEntity("HealthBar", boss);
        FloatingHealthBar& bar = barEntity.add<FloatingHealthBar>();
        bar.slider = &barEntity.add<Slider>();
        bar.camera = &camera;
        bar.target = boss;

        brain = &boss->add<BossFiveShooting>();
        brain->bossHealth = health;
        brain->shootSpeed = shootSpeed;
        brain->bulletTemplate = recorded("Bullet");
        brain->bulletTemplateTwo = recorded("BulletTwo");
        brain->bulletTemplateThree = recorded("BulletThree");
        brain->shootParticle = recorded("Flash");
        brain->explosionParticle = recorded("Explosion");
        brain->explosionParticleTwo = recorded("ExplosionTwo");
        firePoint = &point("FirePoint", {0.0f, -0.8f, 0.0f}, 180.0f);
        firePointThree = &point("FirePointThree", {0.6f, -0.7f, 0.0f}, 150.0f);
        brain->firePoint = firePoint;
        brain->firePointThree = firePointThree;
        const glm::vec3 blasts[3] = {{-1.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.0f}};
        for (int i = 0; i < 3; ++i) explosionPoints[i] = &point("ExplosionPoint", blasts[i], 45.0f);
        brain->explosionPoint = explosionPoints[0];
        brain->explosionPointTwo = explosionPoints[1];
        brain->explosionPointThree = explosionPoints[2];
        // This order is relied on three times: by the indexes just below, by Column::parts and by
        // the rows of kStages. Change them together.
        for (const char* name : {"brain", "vrat", "ramena", "ruke", "rukeDva", "vrtuljak", "crveno"})
            parts.push_back(&w.createEntity(name, boss));
        brain->brain = parts[0];
        brain->vrat = parts[1];
        brain->ramena = parts[2];
        brain->ruke = parts[3];
        brain->rukeDva = parts[4];
        brain->vrtuljak = parts[5];
        brain->crveno = parts[6];

        one = &boss->add<BossFiveMovementOne>();
        two = &boss->add<BoseFiveMovementTwo>();
        three = &boss->add<BossFiveMovementThree>();
        waypoints(*one, 0, 3, 3.0f, 3.0f);
        waypoints(*two, 1, 6, 6.0f, 7.0f);
        waypoints(*three, 2, 10, -2.0f, -1.0f);
        brain->movementOne = one;
        brain->movementTwo = two;
        brain->movementThree = three;

        // The impact effect is a recording template too, so hits leave "Spark" entries in the
        // list, which kinds() filters out.
        shotTemplate = makeTemplate("RegularFire", [spark = recorded("Spark")](Entity& root) {
            root.setTag("PlayerBullet");
            root.add<Rigidbody2D>().setBodyType(BodyType::Dynamic);
            root.add<CircleCollider2D>(0.1f, true);
            root.add<LaserController>().impactParticle = spark;
        });
    }

    // A player shot of `damage` placed on the boss; the contact lands in the next physics step.
    void hit(int damage) { w.spawn(*shotTemplate, boss->transform.position()).get<LaserController>()->damage = damage; }
    void frames(int n) { w.frames(n, kDt); }

    // Counts every spawn recorded so far, including entities already removed; clearing the list
    // resets it.
    int count(const std::string& kind) const {
        return int(std::count_if(spawned->begin(), spawned->end(), [&](const Spawned& s) { return s.kind == kind; }));
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Spawned& s : *spawned)
            if (s.kind != "Explosion" && s.kind != "ExplosionTwo" && s.kind != "Spark") out.push_back(s.kind);
        return out;
    }
    // Counts only entities still in the world, found by the tag that recorded() gives them, so it
    // drops when a bullet's lifetime ends.
    int alive(const std::string& kind) const { return int(w.findAllTagged(kind).size()); }

    // 1, 2 or 3 as far as the stage flags tell.
    int stage() const { return brain->pokreniJednomDva ? 3 : brain->pokreniJednom ? 2 : 1; }

    // Fire in the next frame tick with the draw `randomNb`.
    void arm(int randomNb) {
        brain->randomNb = randomNb;
        // Already below zero, so the next tick finds the countdown run out however much time was
        // left.
        brain->shootSpeedTime = -0.01f;
    }

private:
    TemplateRef recorded(const std::string& kind) {
        // The builder runs for each spawn, after the entity has been placed, so its transform
        // already holds the spawn position and rotation.
        return makeTemplate(kind, [spawned = spawned, kind](Entity& root) {
            root.setTag(kind);
            Entity* boss = root.world().findTagged("BossOne");
            spawned->push_back({kind, root.transform.position(), root.transform.rotation(), root.world().frameCount(),
                                boss ? boss->transform.position() : glm::vec3(0.0f)});
        });
    }
    Entity& point(const char* name, glm::vec3 local, float turn) {
        Entity& e = w.createEntity(name, boss);
        e.transform.setLocalPosition(local);
        e.transform.setLocalRotation(rotationZ(turn));
        return e;
    }
    template <class Movement>
    void waypoints(Movement& m, int band, int n, float yLow, float yHigh) {
        for (int i = 0; i < n; ++i) {
            // Waypoints lie one unit apart in x, with even ones at yLow and odd ones at yHigh. For
            // n = 6 between 6 and 7, x runs from -3 to 2 and the heights go 6, 7, 6, 7, 6, 7.
            const glm::vec3 at{float(i) - float(n) / 2.0f, i % 2 ? yHigh : yLow, 0.0f};
            bands[band].push_back(at);
            Entity& p = w.createEntity("Waypoint", nullptr);
            p.transform.setPosition(at);
            m.Points.push_back(p);
        }
    }
};

// Who is shown, and which movement runs, in each stage (the body-part table).
struct Column {
    bool parts[7];   // brain, vrat, ramena, ruke, rukeDva, vrtuljak, crveno
    bool movements[3];
};
// Row 0 is stage 1. Each row switches on exactly one movement, so two movements never steer the
// boss together.
constexpr Column kStages[3] = {
    {{false, true, true, false, false, false, true}, {true, false, false}},
    {{true, true, false, true, true, false, false}, {false, true, false}},
    {{true, false, false, false, false, true, false}, {false, false, true}},
};

void expectStage(const FiveBoss& b, int stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    EXPECT_EQ(b.stage(), stage);
    const Column& c = kStages[stage - 1];
    for (int i = 0; i < 7; ++i) EXPECT_EQ(b.parts[std::size_t(i)]->activeSelf(), c.parts[i]) << b.parts[std::size_t(i)]->name();
    EXPECT_EQ(b.one->enabled(), c.movements[0]);
    EXPECT_EQ(b.two->enabled(), c.movements[1]);
    EXPECT_EQ(b.three->enabled(), c.movements[2]);
    // These totals build up from the start of the scene: each change adds one sound, two
    // "Explosion" and one "ExplosionTwo", so stage 3 expects 2, 4 and 2. They hold only while the
    // spawn list has not been cleared.
    EXPECT_EQ(b.audio.plays("Transformation"), stage - 1);
    EXPECT_EQ(b.count("Explosion"), 2 * (stage - 1));
    EXPECT_EQ(b.count("ExplosionTwo"), stage - 1);
}

// Exact comparison, without tolerance: it suits the frame of a creation jump, which puts the boss
// right on a waypoint, not a boss in flight between two.
bool onWaypointOf(const FiveBoss& b, int band) {
    const glm::vec3 at = b.boss->transform.position();
    return std::find(b.bands[band].begin(), b.bands[band].end(), at) != b.bands[band].end();
}

TEST(BossFiveShooting, ChangesShapeAndFlightAtOneHundredThirtyAndAtSixty) {
    FiveBoss b(200.0f);
    b.frames(1);
    expectStage(b, 1);
    EXPECT_TRUE(onWaypointOf(b, 0));

    struct Step {
        int damage;
        float health;   // afterwards
        int stage;
    };
    // Each threshold is approached to one point above and then met: 200 - 69 = 131 is still stage
    // 1 and 130 is stage 2; 61 is still stage 2 and 60 is stage 3. The steps to 90 and 30 change
    // nothing.
    const Step steps[] = {{69, 131, 1}, {1, 130, 2}, {40, 90, 2}, {29, 61, 2}, {1, 60, 3}, {30, 30, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE("health " + std::to_string(s.health));
        const int stageBefore = b.stage();
        b.hit(s.damage);
        b.frames(1);
        ASSERT_EQ(b.health->health, s.health);
        expectStage(b, s.stage);
        // A new stage's movement takes over with its creation jump onto one of its own waypoints.
        if (s.stage != stageBefore) {
            EXPECT_TRUE(onWaypointOf(b, s.stage - 1));
        }
        // Then the boss flies only among that stage's waypoints (their band of heights).
        const float low = s.stage == 1 ? 3.0f : s.stage == 2 ? 6.0f : -2.0f;
        // The band applies from the first of these frames because the jump has already carried the
        // boss into it. Stage 1 has no height spread, the others have one unit, and 1e-4 absorbs
        // rounding in flight.
        for (int i = 0; i < 40; ++i) {
            b.frames(1);
            EXPECT_GE(b.boss->transform.position().y, low - 1e-4f);
            EXPECT_LE(b.boss->transform.position().y, low + (s.stage == 1 ? 0.0f : 1.0f) + 1e-4f);
        }
    }
    EXPECT_EQ(b.w.log().count(LogLevel::Error), 0);
}

TEST(BossFiveShooting, StartsOneStagePerTick) {
    struct Row {
        float maxHealth;
        int damage;   // one shot before the first frame; 0 for none
        int stageAfterFirstTick, stageAfterSecondTick;
    };
    const Row rows[] = {
        {131.0f, 0, 1, 1},
        {130.0f, 0, 2, 2},   // created already low: stage 2 in its first frame tick
        {60.0f, 0, 2, 3},    // stage 3 follows in the second
        {200.0f, 70, 2, 2},
        {200.0f, 150, 2, 3},   // one fall past both thresholds
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.maxHealth) + " - " + std::to_string(row.damage));
        FiveBoss b(row.maxHealth);
        // Queued before any frame has run, the shot lands ahead of the first stage check: 200 - 70
        // = 130 gives stage 2 in the very first tick.
        if (row.damage) b.hit(row.damage);
        b.frames(1);
        expectStage(b, row.stageAfterFirstTick);
        b.frames(1);
        expectStage(b, row.stageAfterSecondTick);
        b.frames(30);
        expectStage(b, row.stageAfterSecondTick);   // a stage never starts twice
        if (row.stageAfterSecondTick == 3) {
            std::vector<long long> at;
            for (const AudioEvent& e : b.audio.events())
                if (e.clip == "Transformation") at.push_back(e.frame);
            ASSERT_EQ(at.size(), 2u);
            // Consecutive frames: the tick that starts stage 2 leaves stage 3 to the next one,
            // even with health already under both thresholds.
            EXPECT_EQ(at[1], at[0] + 1);
        }
    }
}

TEST(BossFiveShooting, ExplodesAtItsThreePointsUnrotatedBeforeTheNewMovementTakesOver) {
    FiveBoss b(130.0f);
    b.frames(1);
    std::vector<Spawned> blasts;
    for (const Spawned& s : *b.spawned)
        if (s.kind.rfind("Explosion", 0) == 0) blasts.push_back(s);
    ASSERT_EQ(blasts.size(), 3u);
    const char* kinds[3] = {"Explosion", "ExplosionTwo", "Explosion"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(blasts[std::size_t(i)].kind, kinds[i]);
        // Where the points stood before the stage's movement made its jump.
        const glm::vec3 offset = b.explosionPoints[i]->transform.position() - b.boss->transform.position();
        EXPECT_NEAR(glm::distance(blasts[std::size_t(i)].at, blasts[std::size_t(i)].bossAt + offset), 0.0f, 1e-5f);
        // A quaternion and its negative are the same rotation, so |w| = 1 means unrotated. The
        // points are turned, so a blast that copied their rotation would fail here.
        EXPECT_NEAR(std::abs(blasts[std::size_t(i)].rotation.w), 1.0f, 1e-6f);
        // The boss has moved since the blasts, which shows they were spawned before the jump.
        EXPECT_NE(blasts[std::size_t(i)].bossAt, b.boss->transform.position());
    }
    EXPECT_TRUE(onWaypointOf(b, 1));
}

TEST(BossFiveShooting, HealthAboveOneHundredPicksShotOneOrTwoAtOneHundredOnlyShotThree) {
    struct Row {
        float maxHealth;
        int draw;
        std::vector<std::string> kinds;
        // A pointer to member, because the table is filled before any FiveBoss exists; each row's
        // own scene resolves it later.
        Entity* FiveBoss::*muzzle;
    };
    const std::vector<std::string> first{"Bullet", "Flash"}, second{"BulletTwo", "Flash"}, third{"BulletThree", "Flash"};
    std::vector<Row> rows;
    for (int draw = 0; draw < 10; ++draw) {
        // Of the ten draws, 3 and 7 pick shot two and the rest shot one. At exactly 100 health the
        // draw makes no difference.
        const bool two = draw == 3 || draw == 7;
        rows.push_back({200.5f, draw, two ? second : first, two ? &FiveBoss::firePointThree : &FiveBoss::firePoint});
        rows.push_back({200.0f, draw, third, &FiveBoss::firePoint});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.maxHealth) + " draw " + std::to_string(row.draw));
        FiveBoss b(row.maxHealth, 2.0f);
        b.hit(100);   // 100.5 or 100
        b.frames(1);
        // Both healths are under 130, so that frame recorded the stage 2 blasts and a spark.
        // Clearing them puts the coming bullet and flash at indexes 0 and 1.
        b.spawned->clear();
        b.arm(row.draw);
        b.frames(1);
        ASSERT_EQ(b.kinds(), row.kinds);
        const Transform& muzzle = (b.*row.muzzle)->transform;
        const Spawned& bullet = (*b.spawned)[0];
        const Spawned& flash = (*b.spawned)[1];
        EXPECT_EQ(bullet.at, muzzle.position());
        EXPECT_NEAR(std::abs(glm::dot(bullet.rotation, muzzle.rotation())), 1.0f, 1e-6f);
        EXPECT_EQ(flash.at, muzzle.position());
        EXPECT_NEAR(std::abs(flash.rotation.w), 1.0f, 1e-6f);
        if (row.kinds == third) {
            // Shot three draws its next wait from 3 to 5 seconds. Using shootSpeed, 2 here, would
            // fail the lower bound.
            EXPECT_GE(b.brain->shootSpeedTime, 3.0f);
            EXPECT_LE(b.brain->shootSpeedTime, 5.0f);
        } else {
            // Reset to shootSpeed, then the second countdown already runs it down once.
            EXPECT_FLOAT_EQ(b.brain->shootSpeedTime, 2.0f - kDt);
            EXPECT_GE(b.brain->randomNb, 0);
            EXPECT_LT(b.brain->randomNb, 10);
        }
    }
}

TEST(BossFiveShooting, BulletsOfShotOneLastThreeSecondsOfShotThreeOneAndOfShotTwoStay) {
    struct Row {
        float maxHealth;
        int draw;
        const char* kind;
        int lifetimeTicks;   // -1: stays
    };
    const Row rows[] = {{300.0f, 0, "Bullet", 3 * 32}, {300.0f, 3, "BulletTwo", -1}, {50.0f, 0, "BulletThree", 32}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        FiveBoss b(row.maxHealth);
        b.frames(1);
        b.arm(row.draw);
        b.frames(1);
        ASSERT_EQ(b.alive(row.kind), 1);
        if (row.lifetimeTicks < 0) {
            // In these 640 ticks the countdown, run twice per tick, uses 40 of its 100 seconds, so
            // no second bullet can hide the loss of the first.
            b.frames(32 * 20);
            EXPECT_EQ(b.alive(row.kind), 1);
            continue;
        }
        b.frames(row.lifetimeTicks - 1);
        EXPECT_EQ(b.alive(row.kind), 1);
        // The last tick of the lifetime removes the bullet. For shot three no new one can have
        // appeared: its wait of at least 3 seconds, counted down twice per tick, takes 1.5 seconds
        // against a lifetime of one.
        b.frames(1);
        EXPECT_EQ(b.alive(row.kind), 0);
    }
}

TEST(BossFiveShooting, CountsDownTwicePerTickSoShotsComeTwiceAsOften) {
    struct Row {
        float maxHealth;
        // The bounds are half the nominal wait, since it runs down twice per tick. The two extra
        // ticks in maxGap allow for shots falling on whole ticks.
        float minGap, maxGap;   // seconds between shots
    };
    const Row rows[] = {
        {300.0f, 1.0f, 1.0f + 2 * kDt},      // shootSpeed 2: about once a second
        {50.0f, 1.5f, 2.5f + 2 * kDt},       // low health: half of a 3 .. 5 s draw
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.maxHealth);
        FiveBoss b(row.maxHealth, 2.0f, 9);
        // Forty seconds at the longest allowed gap, about 2.56 seconds, still gives some 15 shots,
        // enough for the minimum of 10 below.
        b.frames(32 * 40);
        std::vector<long long> frames;
        for (const Spawned& s : *b.spawned)
            if (s.kind == "Bullet" || s.kind == "BulletTwo" || s.kind == "BulletThree") frames.push_back(s.frame);
        ASSERT_GE(frames.size(), 10u);
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const float gap = float(frames[i] - frames[i - 1]) * kDt;
            EXPECT_GE(gap, row.minGap) << i;
            EXPECT_LE(gap, row.maxGap) << i;
        }
        if (row.maxHealth > 100.0f) {
            EXPECT_GT(b.count("Bullet"), 0);
            EXPECT_GT(b.count("BulletTwo"), 0);
            EXPECT_EQ(b.count("BulletThree"), 0);
        } else {
            EXPECT_EQ(b.count("Bullet") + b.count("BulletTwo"), 0);
        }
    }
}

}  // namespace
}  // namespace iw::test
