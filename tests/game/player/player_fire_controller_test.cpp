/*
 * Runs the player's gun inside a small ship scene and checks which shots, muzzle flashes and
 * missiles appear, where, and in which frame. The gun is given templates that log the new entity
 * and its frame number in shared records, and the tests read those records after stepping the
 * world. Gun wires this up: its constructor builds the ship, mounts the gun and sets the level and
 * the first waits, which must be in place before the first frame. Expected frame counts rest on 30
 * frames a second, so 1 s is 30 frames.
 */
#include "game/player/player_fire_controller.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "game/player/laser_controller.h"
#include "game/player/player_boolet_out_of_bounds.h"
#include "tests/game/player/ship_scene.h"

namespace iw::test {
namespace {

// Every entity a template made, with the frame it was made in.
struct Made {
    Handle<Entity> entity;
    long long frame;
};
using Record = std::vector<Made>;

// Builds a template whose instances log themselves. The lambda copies the shared_ptr, so the
// record lives at least as long as the template does. With shot set, the instance also gets the
// body, trigger collider and laser it needs to fly at 10 units a second.
TemplateRef recorded(const char* name, const char* tag, std::shared_ptr<Record> record, bool shot = false) {
    return makeTemplate(name, [=](Entity& root) {
        root.setTag(tag);
        if (shot) {
            root.add<Rigidbody2D>().setBodyType(BodyType::Dynamic);
            root.add<CircleCollider2D>(0.1f, true);
            auto& laser = root.add<LaserController>();
            laser.speed = 10.0f;
            laser.lifetime = 5.0f;
            root.add<PlayerBooletOutOfBounds>();
        }
        record->push_back({&root, root.world().frameCount()});
    });
}

// The ship scene with its gun: the nose at (0, -2.9), the wing guns 0.4 to either side.
// The members the build fills in come before the scene, so they exist while it is built.
struct Gun {
    std::shared_ptr<Record> shots = std::make_shared<Record>();
    std::shared_ptr<Record> flashes = std::make_shared<Record>();
    std::shared_ptr<Record> missiles = std::make_shared<Record>();
    PlayerFireController* gun = nullptr;
    Entity *nose = nullptr, *wingLeft = nullptr, *wingRight = nullptr;
    ShipScene s;

    // The default first wait of 0.01 s is shorter than a frame of 0.033 s, so a gun at level 1 or
    // more fires in the first frame.
    explicit Gun(int level, float firstWait = 0.01f, float missileWaitSeconds = 0.0f)
        : s({}, [&](ShipScene&) { build(level, firstWait, missileWaitSeconds); }) {}

    // Called from inside the ShipScene constructor, after the ship and the roll exist but before
    // creation hooks run, so the gun's hooks see these fields filled in.
    void build(int level, float firstWait, float missileWaitSeconds) {
        nose = &s.w.createEntity("FirePoint", s.ship);
        nose->transform.setLocalPosition({0, 0.5f, 0});
        wingLeft = &s.w.createEntity("FirePointTwo", s.ship);
        wingLeft->transform.setLocalPosition({-0.4f, 0.3f, 0});
        wingRight = &s.w.createEntity("FirePointThree", s.ship);
        wingRight->transform.setLocalPosition({0.4f, 0.3f, 0});
        gun = &s.ship->add<PlayerFireController>();
        gun->firePoint = nose;
        gun->firePointTwo = wingLeft;
        gun->firePointThree = wingRight;
        gun->regularFire = recorded("RegularFire", "PlayerBullet", shots, true);
        gun->impactParticle = recorded("MuzzleFlash", "Untagged", flashes);
        gun->missile = recorded("Missile", "Untagged", missiles);
        gun->barrelRool = s.roll;
        gun->firstShootPowerUp = level;
        gun->fireWait = firstWait;
        gun->missileWaitSeconds = missileWaitSeconds;
    }

    // Frames in which something was made, with a volley of several shots counted once. Dropping
    // equal neighbours is enough because records are appended in frame order.
    std::vector<long long> framesOf(const Record& r) const {
        std::vector<long long> out;
        for (const Made& m : r)
            if (out.empty() || out.back() != m.frame) out.push_back(m.frame);
        return out;
    }
};

struct Shot {
    const char* point;  // "nose", "left", "right"
    float degrees;      // about the screen normal
    int placement;
    glm::vec2 direction;
};

TEST(PlayerFireController, VolleyPatternPerShotLevel) {
    const float d = std::sqrt(0.5f);
    const Shot up_nose{"nose", 0, 0, {0, 1}}, up_left{"left", 0, 0, {0, 1}}, up_right{"right", 0, 0, {0, 1}};
    // Rotation and flight differ for the right diagonal: 135 degrees turns up into (-d, -d), yet
    // the shot flies towards (d, d), the other way along the same line.
    const Shot diag_left{"nose", 45, 2, {-d, d}}, diag_right{"nose", 135, 1, {d, d}};
    struct Case {
        int level;
        std::vector<Shot> shots;
        std::vector<const char*> flashes;
    };
    const Case cases[] = {
        {-1, {}, {}},
        {0, {}, {}},
        {1, {up_nose}, {"nose"}},
        {2, {up_left, up_right}, {"left", "right"}},
        {3, {up_nose, diag_left, diag_right}, {"nose"}},
        {4, {up_left, up_right, diag_left, diag_right}, {"left", "right"}},
        {7, {up_left, up_right, diag_left, diag_right}, {"left", "right"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Level 7 would otherwise launch a missile at once, and its flash at the nose would make
        // three flashes instead of two.
        Gun g(c.level, 0.01f, 100.0f);  // no missile in the way
        auto where = [&](const char* point) {
            const Entity* e = point[0] == 'n' ? g.nose : point[0] == 'l' ? g.wingLeft : g.wingRight;
            return e->transform.position();
        };
        g.s.w.frames(1);
        ASSERT_EQ(g.shots->size(), c.shots.size());
        ASSERT_EQ(g.flashes->size(), c.flashes.size());
        // Shots are compared by index, so the gun must fire in the order listed: straight shots
        // first, then the left and right diagonals.
        for (std::size_t i = 0; i < c.shots.size(); ++i) {
            const Entity& shot = *g.shots->at(i).entity;
            EXPECT_EQ(shot.transform.position(), where(c.shots[i].point)) << i;
            EXPECT_NEAR(angleBetween(shot.transform.rotation(), rotationZ(c.shots[i].degrees)), 0.0f, 1e-3f) << i;
            EXPECT_EQ(shot.get<LaserController>()->placement, c.shots[i].placement) << i;
        }
        for (std::size_t i = 0; i < c.flashes.size(); ++i)
            EXPECT_EQ(g.flashes->at(i).entity->transform.position(), where(c.flashes[i]));

        // The shots take their direction from the placement before their first physics step.
        std::vector<glm::vec3> before;
        for (const Made& m : *g.shots) before.push_back(m.entity->transform.position());
        g.s.w.frames(1);
        for (std::size_t i = 0; i < c.shots.size(); ++i) {
            const glm::vec2 v = g.shots->at(i).entity->get<Rigidbody2D>()->velocity();
            EXPECT_NEAR(v.x, 10.0f * c.shots[i].direction.x, 1e-3f) << i;
            EXPECT_NEAR(v.y, 10.0f * c.shots[i].direction.y, 1e-3f) << i;
            // A shot that had not moved fails here too, since normalising a zero vector gives NaN
            // and EXPECT_NEAR rejects it.
            const glm::vec2 moved(g.shots->at(i).entity->transform.position() - before[i]);
            EXPECT_NEAR(glm::dot(glm::normalize(moved), c.shots[i].direction), 1.0f, 1e-4f) << i;
        }
        EXPECT_TRUE(g.missiles->empty());
        EXPECT_EQ(g.s.errors(), 0);
    }
}

TEST(PlayerFireController, SceneWaitTimesOnlyTheFirstVolleyThenEveryFifteenHundredths) {
    Gun g(1, 1.0f);
    g.s.w.frames(90);
    const std::vector<long long> frames = g.framesOf(*g.shots);
    ASSERT_GE(frames.size(), 5u);
    // The 1 s scene wait ends at about frame 30; one frame either way allows for float rounding in
    // the countdown.
    EXPECT_NEAR(double(frames[0]), 30.0, 1.0);
    // 0.15 s is four and a half frames; what is left below 0 is dropped, so every fifth frame.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 5) << i;
    EXPECT_FLOAT_EQ(g.gun->fireWait, 0.15f);
}

TEST(PlayerFireController, LevelZeroFiresNothingButKeepsTheSceneWait) {
    Gun g(0, 0.5f);
    // Sixty frames let the 15-frame timer run out several times, which shows that a restart
    // without a volley does not switch it to 0.15 s.
    g.s.w.frames(60);
    EXPECT_TRUE(g.shots->empty());
    EXPECT_FLOAT_EQ(g.gun->fireWait, 0.5f);
    // Raised by a pick-up, the gun fires on the next restart of that timer.
    g.gun->shootPowerUp = 1;
    // One more frame than the 0.5 s timer needs, so it must run out at least once wherever it
    // stood when the level changed.
    g.s.w.frames(16);
    EXPECT_FALSE(g.shots->empty());
    EXPECT_FLOAT_EQ(g.gun->fireWait, 0.15f);
}

TEST(PlayerFireController, NoVolleyDuringARollAndOneAtOnceAfter) {
    Gun g(1);
    g.s.w.frames(31);  // the roll's cool-down from the scene start has run out
    auto tapD = [&] {
        g.s.w.input().pressKey(Key::D);
        g.s.w.frames(1);
        g.s.w.input().releaseKey(Key::D);
    };
    tapD();
    tapD();
    ASSERT_TRUE(g.s.roll->isBarrelRoll);
    const std::size_t before = g.shots->size();
    // The frame limit turns a roll that does not end into a failure rather than an endless loop.
    while (g.s.roll->isBarrelRoll) {
        g.s.w.frames(1);
        ASSERT_LT(g.s.w.frameCount(), 200);
    }
    EXPECT_EQ(g.shots->size(), before) << "a volley during the roll";
    const long long cleared = g.s.w.frameCount();
    g.s.w.frames(1);
    ASSERT_GT(g.shots->size(), before);
    EXPECT_EQ(g.shots->back().frame, cleared + 1);
    // One volley, not the ones missed during the roll.
    EXPECT_EQ(g.shots->size(), before + 1);
    // With the volley at cleared + 1 and five frames between volleys, the next is due at cleared +
    // 6; this stops one frame short.
    g.s.w.frames(4);
    EXPECT_EQ(g.shots->size(), before + 1);
}

TEST(PlayerFireController, MissilesEveryTwoSecondsFromLevelFive) {
    Gun g(4);
    g.s.w.frames(90);
    EXPECT_TRUE(g.missiles->empty());

    // The missile timer ran down below level 5, so the first missile leaves on the next tick.
    g.gun->shootPowerUp = 5;
    g.s.w.frames(1);
    ASSERT_EQ(g.missiles->size(), 1u);
    EXPECT_EQ(g.missiles->front().frame, g.s.w.frameCount());
    const Entity& first = *g.missiles->front().entity;
    EXPECT_EQ(first.transform.position(), g.nose->transform.position());
    EXPECT_EQ(first.transform.rotation(), glm::quat(1, 0, 0, 0));
    // The missile comes with a muzzle flash at the nose.
    int flashesAtLaunch = 0;
    for (const Made& m : *g.flashes)
        if (m.frame == g.s.w.frameCount() && m.entity->transform.position() == g.nose->transform.position())
            ++flashesAtLaunch;
    EXPECT_EQ(flashesAtLaunch, 1);  // the level-4 volley flashes at the wing guns only

    // Missiles 60 frames apart leave 0, 60, 120 and 180 frames after the first launch, so 200
    // frames give four in all, even if each gap is off by one.
    g.s.w.frames(200);
    const std::vector<long long> frames = g.framesOf(*g.missiles);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_NEAR(double(frames[i] - frames[i - 1]), 60.0, 1.0);
    EXPECT_FLOAT_EQ(g.gun->missileWait, 2.0f);
    EXPECT_EQ(g.s.errors(), 0);
}

TEST(PlayerFireController, SceneMissileWaitDelaysTheFirstMissile) {
    Gun g(6, 0.01f, 1.0f);
    // The 1 s wait is due at frame 30, so the checks sit at 29 and 32 to leave room for rounding.
    g.s.w.frames(29);
    EXPECT_TRUE(g.missiles->empty());
    g.s.w.frames(3);
    EXPECT_EQ(g.missiles->size(), 1u);
}

TEST(PlayerFireController, FrozenTimeOrADisabledGunFiresNothing) {
    {
        // Frozen timers do not run down (a timer already at 0 would still fire).
        Gun g(5, 0.01f, 0.5f);
        g.s.w.setTimeScale(0.0f);
        g.s.w.frames(60);
        EXPECT_TRUE(g.shots->empty());
        EXPECT_TRUE(g.missiles->empty());
        g.s.w.setTimeScale(1.0f);
        g.s.w.frames(1);
        EXPECT_FALSE(g.shots->empty());
        EXPECT_TRUE(g.missiles->empty());
        // Sixteen frames of running time in all cover the 0.5 s wait of 15 frames, and the next
        // missile is two seconds further on.
        g.s.w.frames(15);
        EXPECT_EQ(g.missiles->size(), 1u);
    }
    {
        Gun g(5);
        g.gun->setEnabled(false);
        g.s.w.frames(60);
        EXPECT_TRUE(g.shots->empty());
        EXPECT_TRUE(g.missiles->empty());
        g.gun->setEnabled(true);
        g.s.w.frames(1);
        EXPECT_EQ(g.framesOf(*g.shots).size(), 1u);
    }
}

}  // namespace
}  // namespace iw::test
