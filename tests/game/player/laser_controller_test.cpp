#include "game/player/laser_controller.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/silent_audio.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/floating_health_bar.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/enemy_health.h"
#include "game/player/player_boolet_out_of_bounds.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// A scene with the sound registry and shots made from the gun's kind of template: a small trigger
// circle on a dynamic body, flying at 10 units per second, 1 damage per hit.
struct Range {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    Camera* camera = nullptr;
    std::shared_ptr<std::vector<Handle<Entity>>> sparks = std::make_shared<std::vector<Handle<Entity>>>();
    TemplateRef shotTemplate;

    Range() {
        World::BuildScope scope(w);
        makeSceneManager(w, {"EnemyHit", "ShieldHit", "EnemyExplode"});
        Entity& cam = w.createEntity("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.add<Camera>();
        auto spark = makeTemplate("Spark", [sparks = sparks](Entity& root) { sparks->push_back(&root); });
        shotTemplate = makeTemplate("RegularFire", [spark](Entity& root) {
            root.setTag("PlayerBullet");
            root.add<Rigidbody2D>().setBodyType(BodyType::Dynamic);
            root.add<CircleCollider2D>(0.1f, true);
            auto& laser = root.add<LaserController>();
            laser.speed = 10.0f;
            laser.lifetime = 2.0f;
            laser.damage = 1;
            laser.impactParticle = spark;
            root.add<PlayerBooletOutOfBounds>();
        });
    }

    // A shot as the gun makes it: created, then given its direction.
    Entity& fire(glm::vec2 at, int placement = 0) {
        Entity& shot = w.spawn(*shotTemplate, {at, 0});
        shot.get<LaserController>()->placement = placement;
        return shot;
    }

    // A target 1 unit above the origin with a solid circle and no body.
    Entity& target(const char* tag, glm::vec2 at = {0, 1}) {
        Entity& e = w.createEntity(std::string(tag) + "Target");
        e.setTag(tag);
        e.transform.setPosition({at, 0});
        e.add<CircleCollider2D>(0.3f, false);
        return e;
    }
};

TEST(LaserController, ReactsToWhatItHitsByTag) {
    struct Case {
        const char* tag;
        const char* sound;  // nullptr: no reaction, the shot flies on
        bool damaged;
    };
    const Case cases[] = {
        {"Enemy", "EnemyHit", true},          {"AsteroidBig", "EnemyHit", true}, {"BossOne", "EnemyHit", true},
        {"Baloon", "EnemyHit", false},        {"BossThreeTourete", "ShieldHit", false},
        {"Player", nullptr, false},           {"EnemyBullet", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Range r;
        std::function<float()> health = [] { return 0.0f; };
        {
            World::BuildScope scope(r.w);
            Entity& t = r.target(c.tag);
            if (std::string(c.tag) == "Enemy") {
                auto& h = t.add<EnemyHealth>();
                h.health = 5;
                health = [&h] { return float(h.health); };
            } else if (std::string(c.tag) == "AsteroidBig") {
                auto& h = t.add<BigAsteroidHealth>();
                h.health = 5;
                health = [&h] { return float(h.health); };
            } else if (std::string(c.tag) == "BossOne") {
                Entity& bar = r.w.createEntity("Bar", &t);
                auto& fb = bar.add<FloatingHealthBar>();
                fb.slider = &bar.add<Slider>();
                fb.camera = r.camera;
                fb.target = &t;
                auto& h = t.add<BossOneHealth>();
                h.maxHealth = 5;
                health = [record = h.record()] { return record->health; };
            }
        }
        r.w.frames(1);
        const float before = health();
        Handle<Entity> shot = r.fire({0, 0});

        // 0.6 units to close at 10 units per second: the circles meet within the first few steps.
        int frame = 0;
        while (shot && frame < 10) {
            r.w.frames(1);
            ++frame;
        }
        if (c.sound) {
            EXPECT_FALSE(shot) << "removed at the end of the contact frame";
            EXPECT_LE(frame, 3);
            EXPECT_EQ(r.audio.plays(c.sound), 1);
            ASSERT_EQ(r.sparks->size(), 1u);
            const glm::vec3 spark = (*r.sparks)[0]->transform.position();
            EXPECT_NEAR(spark.x, 0.0f, 1e-4f);
            // Where the shot was when the circles met: from 0.6 up, within one 0.2-unit step.
            EXPECT_GT(spark.y, 0.59f);
            EXPECT_LT(spark.y, 0.81f);
        } else {
            EXPECT_TRUE(shot) << "flies on";
            EXPECT_GT(shot->transform.position().y, 1.5f);
            EXPECT_TRUE(r.audio.events().empty());
            EXPECT_TRUE(r.sparks->empty());
        }
        EXPECT_FLOAT_EQ(health(), c.damaged ? before - 1.0f : before);
        EXPECT_EQ(r.w.log().count(LogLevel::Error), 0);
    }
}

TEST(LaserController, ShotKillsAnEnemyThroughARealContact) {
    Range r;
    Handle<Entity> enemy;
    {
        World::BuildScope scope(r.w);
        Entity& t = r.target("Enemy");
        t.add<EnemyHealth>().health = 1;
        enemy = &t;
    }
    r.w.frames(1);
    Handle<Entity> shot = r.fire({0, 0});
    for (int i = 0; i < 6 && enemy; ++i) r.w.frames(1);
    EXPECT_FALSE(enemy);
    EXPECT_FALSE(shot);
    EXPECT_EQ(r.audio.plays("EnemyHit"), 1);
    EXPECT_EQ(r.audio.plays("EnemyExplode"), 1);
}

TEST(LaserController, TouchingTwoEnemiesAtOnceDamagesBoth) {
    // The removal waits for the end of the frame, so every contact of that step still lands.
    Range r;
    EnemyHealth *a = nullptr, *b = nullptr;
    {
        World::BuildScope scope(r.w);
        a = &r.target("Enemy", {-0.05f, 1}).add<EnemyHealth>();
        b = &r.target("Enemy", {0.05f, 1}).add<EnemyHealth>();
        a->health = b->health = 3;
    }
    r.w.frames(1);
    r.fire({0, 0});
    r.w.frames(6);
    EXPECT_EQ(a->health, 2);
    EXPECT_EQ(b->health, 2);
    EXPECT_EQ(r.audio.plays("EnemyHit"), 2);
}

TEST(LaserController, FliesInTheDirectionOfItsPlacement) {
    const float d = 10.0f * std::sqrt(0.5f);
    struct Case {
        int placement;
        glm::vec2 velocity;
    };
    for (const Case c : {Case{0, {0, 10}}, Case{1, {d, d}}, Case{2, {-d, d}}, Case{3, {0, 0}}, Case{-1, {0, 0}}}) {
        Range r;
        Entity& shot = r.fire({0, 0}, c.placement);
        r.w.frames(1);
        const glm::vec2 v = shot.get<Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.placement;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.placement;
    }
}

TEST(LaserController, ShotThatTouchesNothingGoesAfterItsLifetimeOrAboveTheTop) {
    {
        // Standing still (an unknown placement sets no velocity): only the lifetime removes it.
        Range r;
        Handle<Entity> shot = r.fire({0, 0}, 9);
        shot->get<LaserController>()->lifetime = 0.5f;
        r.w.frames(14);
        EXPECT_TRUE(shot);
        r.w.frames(2);
        EXPECT_FALSE(shot);
    }
    {
        // Flying up from near the top: gone in the frame it passes y = 5.4, long before its lifetime.
        Range r;
        Handle<Entity> shot = r.fire({0, 4.9f});
        int frames = 0;
        while (shot && frames < 60) {
            const float y = shot->transform.position().y;
            r.w.frames(1);
            ++frames;
            if (shot) {
                EXPECT_LE(shot->transform.position().y, 5.4f) << "still there above the top, from " << y;
            }
        }
        EXPECT_FALSE(shot);
        EXPECT_LE(frames, 3);
    }
    {
        // Resting exactly at the line is not above it.
        Range r;
        Handle<Entity> shot = r.fire({0, 5.4f}, 9);
        r.w.frames(5);
        EXPECT_TRUE(shot);
        shot->transform.setPosition({0, 5.41f, 0});
        r.w.frames(1);
        EXPECT_FALSE(shot);
    }
}

}  // namespace
}  // namespace iw::test
