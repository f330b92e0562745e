/*
 * Checks that a beam carrying LaserFollowUFO takes its position from the entity tagged
 * "LaserFollow" while that entity is active, and otherwise stays put. LaserUfo builds a UFO with a
 * child muzzle and a gun that fires the beam on creation; the tests then move the UFO, step frames
 * and compare the beam's position with the muzzle's.
 */
#include "game/enemies/laser_follow_ufo.h"

#include <gtest/gtest.h>

#include "game/enemies/ufo_two_shoot_laser.h"
#include "tests/game/enemies/gun_range.h"

namespace iw::test {
namespace {

// A laser UFO whose gun fires one beam at creation; the beam carries LaserFollowUFO.
struct LaserUfo {
    GunRange r;
    Entity* ufo = nullptr;
    Entity* muzzle = nullptr;
    Handle<Entity> beam;

    explicit LaserUfo(bool taggedMuzzle = true) {
        r.build([&] {
            ufo = &r.point("UFO", {0.0f, 2.0f, 0.0f});
            muzzle = &r.point("Muzzle", {0.0f, 1.5f, 0.0f}, 180.0f, ufo);
            if (taggedMuzzle) muzzle->setTag("LaserFollow");
            auto& gun = ufo->add<UFOTwoShootLaser>();
            gun.firePoint = muzzle;
            gun.shootSpeed = 100.0f;
            gun.bulletTemplate = makeTemplate("Beam", [](Entity& root) {
                root.setTag("Beam");
                root.add<LaserFollowUFO>();
            });
        });
        // Looked up only after build() returns, because the creation hook that fires the beam runs
        // once the build scope closes.
        beam = r.w.findTagged("Beam");
    }
    LaserFollowUFO& follower() const { return *beam->get<LaserFollowUFO>(); }
};

TEST(LaserFollowUFO, TheBeamStaysOnTheMuzzleWhileTheUfoMoves) {
    LaserUfo s;
    ASSERT_TRUE(s.beam.valid());
    const glm::vec3 path[] = {{1.0f, 2.0f, 0.0f}, {1.5f, 2.5f, 0.0f}, {-2.0f, 0.0f, 0.0f}};
    for (const glm::vec3& at : path) {
        s.ufo->transform.setPosition(at);
        s.r.frames(1);
        // The muzzle is a child 0.5 below the unturned UFO (1.5 against 2.0), so a UFO at (1, 2)
        // puts the beam at (1, 1.5).
        EXPECT_LT(glm::length(s.beam->transform.position() - (at + glm::vec3(0.0f, -0.5f, 0.0f))), 1e-5f);
    }
    EXPECT_EQ(s.follower().firePoint.get(), s.muzzle);
    // Only the position follows: the beam keeps the rotation it was fired with.
    EXPECT_LT(angleBetween(s.beam->transform.rotation(), rotationZ(180.0f)), 0.01f);
}

TEST(LaserFollowUFO, WithoutAnActiveMuzzleTheBeamStaysWhereItIs) {
    for (bool taggedMuzzle : {true, false}) {
        SCOPED_TRACE(taggedMuzzle ? "muzzle switched off" : "no muzzle tagged");
        LaserUfo s(taggedMuzzle);
        ASSERT_TRUE(s.beam.valid());
        s.r.frames(1);
        // The frame before this lets the follower find the muzzle first; a beam still tracking it
        // would end at (3, 2.5).
        if (taggedMuzzle) s.muzzle->setActive(false);
        s.ufo->transform.setPosition({3.0f, 3.0f, 0.0f});
        s.r.frames(3);
        EXPECT_LT(glm::length(s.beam->transform.position() - glm::vec3(0.0f, 1.5f, 0.0f)), 1e-5f);
        EXPECT_EQ(s.follower().firePoint.valid(), taggedMuzzle);   // kept from the last muzzle seen
        EXPECT_EQ(s.r.errors(), 0);
    }
}

}  // namespace
}  // namespace iw::test
