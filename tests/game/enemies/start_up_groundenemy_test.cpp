/*
 * Flies a ship tagged Player through a trigger box and checks that this wakes a ground enemy kept
 * inactive until then. Zone builds the scene and flyThrough makes one pass; firing clears
 * activate, and twenty seconds later it is set again for another pass.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "game/enemies/start_up_groundenemy.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 30.0f;
const glm::vec3 kAway{0, -10, 0}, kInZone{0, 0, 0};

struct Zone {
    QuietWorld w;
    Entity* ground;
    Entity* player;
    StartUpGroundenemy* zone;

    Zone() {
        World::BuildScope scope(w);
        ground = &w.createEntity("ground");
        ground->transform.setPosition({3, 0, 0});
        Entity& z = w.createEntity("zone");
        z.add<BoxCollider2D>(glm::vec2{4, 1}, true);
        zone = &z.add<StartUpGroundenemy>();
        zone->groundEnemyOne = ground;
        player = &w.createEntity("ship");
        player->setTag("Player");
        player->transform.setPosition(kAway);
        player->add<CircleCollider2D>(0.3f);
    }
    // The ship flies through the zone: a fresh overlap, then out again.
    void flyThrough() {
        player->transform.setPosition(kInZone);
        w.frames(2);
        player->transform.setPosition(kAway);
        w.frames(2);
    }
};

TEST(StartUpGroundenemy, KeepsTheGroundEnemyDormantUntilThePlayerFliesOver) {
    Zone z;
    EXPECT_FALSE(z.ground->activeSelf());
    EXPECT_TRUE(z.zone->activate);
    z.w.frames(5);
    EXPECT_FALSE(z.ground->activeSelf());

    // Something else crossing the zone does not wake it.
    Entity& other = z.w.createEntity("bullet");
    // With no position set it sits at the origin, inside the box, and has the ship's own radius,
    // so the tag is what sets it apart.
    other.setTag("Enemy");
    other.add<CircleCollider2D>(0.3f);
    z.w.frames(3);
    EXPECT_FALSE(z.ground->activeSelf());
    EXPECT_FALSE(z.zone->triggerGroundEnemy);

    z.flyThrough();
    EXPECT_TRUE(z.ground->activeSelf());
    EXPECT_TRUE(z.zone->triggerGroundEnemy);
    EXPECT_FALSE(z.zone->activate);
}

TEST(StartUpGroundenemy, ReArmsTwentySecondsAfterFiring) {
    struct Case {
        float after;   // seconds between the two passes
        bool wakesAgain;
    };
    const Case cases[] = {{1, false}, {19.5f, false}, {20.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Zone z;
        z.flyThrough();
        z.ground->setActive(false);   // put back to sleep, so a second firing shows
        // The first pass took four frames, so they come off the wait to put the starts of the two
        // passes the full time apart. At 19.5 s even the end of the second pass, near 19.6 s, is
        // short of twenty.
        z.w.frames(int(c.after / kDt) - 4);
        EXPECT_EQ(z.zone->activate, c.wakesAgain);
        z.flyThrough();
        EXPECT_EQ(z.ground->activeSelf(), c.wakesAgain);
        EXPECT_FALSE(z.zone->activate);   // fired again, or still disarmed
    }
}

TEST(StartUpGroundenemy, StillFiresAfterTheGroundEnemyIsGone) {
    Zone z;
    z.flyThrough();
    z.w.destroy(*z.ground);
    // By now the zone is armed again, so activate turning false below proves a second firing.
    // Clearing the log first limits the error count to that pass.
    z.w.frames(int(21 / kDt));
    z.w.log().clear();
    z.flyThrough();
    EXPECT_FALSE(z.zone->activate);
    EXPECT_EQ(z.w.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace iw::test
