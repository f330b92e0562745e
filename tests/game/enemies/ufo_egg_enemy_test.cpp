/*
 * Drives one enemy through its whole life: it announces itself on creation, waits out a drawn
 * delay, then flies to a point below the field, firing at drawn intervals all along. EggScene
 * builds the ufo with a muzzle, a thruster and recorders as its templates; tests step frames and
 * compare what was spawned, when and in which pose. Where the delay itself would get in the way, a
 * test sets both ends of its range to one value through the tune callback.
 */
#include "game/enemies/ufo_egg_enemy.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "tests/game/enemies/hunter_scene.h"

namespace iw::test {
namespace {

// An eighth of a second is exact in binary, so counts such as int(3.0f / kFrame) = 24 lose nothing
// to rounding.
constexpr float kFrame = 0.125f;

struct EggScene {
    QuietWorld w;
    Recorder bullet{"Bullet"}, muzzle{"Muzzle"}, arrival{"EggLaid"};
    Handle<Entity> ufo, firePoint, thrust;
    UFOEggEnemy* egg = nullptr;

    // The seed goes in before the component is added, so whatever it draws is the same each time
    // the test runs.
    explicit EggScene(unsigned long long seed, const std::function<void(UFOEggEnemy&)>& tune = {}) {
        w.random().seed(seed);
        World::BuildScope scope(w);
        Entity& e = w.createEntity("egg ufo");
        e.transform.setPosition({1.0f, 2.0f, 0.5f});
        Entity& muzzlePoint = w.createEntity("fire point", &e);
        // Shifted and turned relative to the ufo, so a shot made at the ufo's own position or
        // rotation would fail the muzzle checks.
        muzzlePoint.transform.setLocalPosition({0.0f, -0.3f, 0.0f});
        muzzlePoint.transform.setLocalRotation(rotationZ(160.0f));
        Entity& flame = w.createEntity("thrust", &e);
        egg = &e.add<UFOEggEnemy>();
        egg->bulletTemplate = bullet.templ;
        egg->shootParticle = muzzle.templ;
        egg->eggLaydParticle = arrival.templ;
        egg->firePoint = &muzzlePoint;
        egg->moveThurstParticle = &flame;
        if (tune) tune(*egg);
        ufo = e;
        firePoint = muzzlePoint;
        thrust = flame;
    }
    void frames(int n) { w.frames(n, kFrame); }
    glm::vec3 at() const { return ufo->transform.position(); }
};

TEST(UFOEggEnemy, AnnouncesItselfAtTheMuzzleWithItsThrusterOff) {
    EggScene s(1);
    ASSERT_EQ(s.arrival.count(), 1u);
    EXPECT_TRUE(near(s.arrival[0].at, s.firePoint->transform.position()));
    EXPECT_EQ(s.arrival[0].rotation, glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(s.thrust->activeSelf());
}

// The first shot comes 2 to 4.5 s after creation, whether it is still waiting or already leaving;
// later ones 2 to 4.5 s apart.
TEST(UFOEggEnemy, FiresAtRandomIntervalsWhetherWaitingOrLeaving) {
    struct Case {
        const char* what;
        float moveDelay;   // seconds before it leaves
    };
    for (const Case c : {Case{"waiting", 100.0f}, Case{"leaving at once", 0.0f}}) {
        for (unsigned long long seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            EggScene s(seed, [&](UFOEggEnemy& u) { u.moveDelayMin = u.moveDelayMax = c.moveDelay; });
            s.frames(int(20.0f / kFrame));
            // Even at the longest gap allowed below, 4.5 + 0.125 s, four shots take 18.5 s and fit
            // in the 20 s run.
            ASSERT_GE(s.bullet.count(), 4u);
            EXPECT_GE(s.bullet[0].time, 2.0);
            EXPECT_LE(s.bullet[0].time, 4.5 + kFrame);
            for (std::size_t i = 1; i < s.bullet.count(); ++i) {
                const double gap = s.bullet[i].time - s.bullet[i - 1].time;
                EXPECT_GE(gap, 2.0 - 1e-6);
                EXPECT_LE(gap, 4.5 + kFrame);
            }
        }
    }
}

TEST(UFOEggEnemy, EachShotLeavesTheMuzzleTurnedLikeItAndGoesThreeSecondsLater) {
    EggScene s(4, [](UFOEggEnemy& u) { u.moveDelayMin = u.moveDelayMax = 100.0f; });
    while (s.bullet.count() == 0) s.frames(1);
    const Spawned shot = s.bullet[0];
    const Transform& muzzlePoint = s.firePoint->transform;
    EXPECT_TRUE(near(shot.at, muzzlePoint.position()));
    EXPECT_LT(angleBetween(shot.rotation, muzzlePoint.rotation()), 1e-3f);
    ASSERT_EQ(s.muzzle.count(), 1u);
    EXPECT_TRUE(near(s.muzzle[0].at, shot.at));
    EXPECT_EQ(s.muzzle[0].rotation, glm::quat(1, 0, 0, 0));
    // After 23 frames, 2.875 s, the shot must still exist; the 24th completes the three seconds
    // and removes it.
    s.frames(int(3.0f / kFrame) - 1);
    EXPECT_TRUE(shot.entity.valid());
    s.frames(1);
    EXPECT_FALSE(shot.entity.valid());
}

TEST(UFOEggEnemy, StaysPutThenDriftsOffDownwardWithItsThrusterLit) {
    for (unsigned long long seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        EggScene s(seed);
        const glm::vec3 start = s.at();
        // Stays at -1 if the ufo never moves, which then fails the lower bound of 4 s.
        double left = -1;
        glm::vec3 firstStep{};
        for (int i = 0; i < int(8.0f / kFrame) && left < 0; ++i) {
            s.frames(1);
            if (s.at() != start) {
                left = s.w.time();
                firstStep = s.at();
            } else {
                EXPECT_FALSE(s.thrust->activeSelf());
            }
        }
        // The drawn 4 .. 6 s, to the frame.
        EXPECT_GE(left, 4.0);
        EXPECT_LE(left, 6.0 + kFrame);
        EXPECT_TRUE(s.thrust->activeSelf());
        const glm::vec3 exit{0.0f, -8.0f, 0.5f};
        EXPECT_TRUE(near(firstStep, start + glm::normalize(exit - start) * (2.0f * kFrame)));
        // At 2 units per second ten seconds cover 20 units against a route of about 10, so it must
        // stop exactly on the exit, not fly past it.
        s.frames(int(10.0f / kFrame));
        EXPECT_EQ(s.at(), exit);
    }
}

TEST(UFOEggEnemy, SetNextShootTimePostponesTheShot) {
    EggScene s(1);
    // A new draw each eighth of a second keeps the due time at least 2 s ahead, so it is never
    // reached.
    for (int i = 0; i < int(10.0f / kFrame); ++i) {
        s.egg->SetNextShootTime();   // always 2 .. 4.5 s away
        s.frames(1);
    }
    EXPECT_EQ(s.bullet.count(), 0u);
}

}  // namespace
}  // namespace iw::test
