// Zone One's boss comes on inside its sphere, which drops when the first satellite comes in.

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/ui/button.h"
#include "game/bosses/activate_satelites.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/shut_down_sphere_one.h"
#include "game/mission/boss_trigger.h"

namespace iw {
namespace {

// Zone One's boss: the sphere shows as the boss comes on and drops with the first satellite.
TEST(SceneOneBossSphere, ShowsWhenTheBossEntersAndDropsWithTheFirstSatellite) {
    World world{WorldOptions{3, false}};
    registerScenes(world);
    HeadlessRunner runner(world);
    runner.load("SceneOne");
    runner.run(2);
    for (Button* b : world.findObjects<Button>())
        if (b->entity().name() == names::startButton) b->click();
    runner.run(2);
    // Straight to the fight, as the mission-complete panel's cue does.
    auto* trigger = world.findObject<BossTrigger>();
    ASSERT_NE(trigger, nullptr);
    trigger->BossTranstion();
    runner.run(50);
    auto* sphere = world.findObject<ShutDownSphereOne>();
    auto* satellites = world.findObject<ActivateSatelites>();
    auto* health = world.findObject<BossOneHealth>();
    ASSERT_NE(sphere, nullptr);
    ASSERT_NE(satellites, nullptr);
    ASSERT_NE(health, nullptr);
    ASSERT_TRUE(sphere->sphereOne->activeInHierarchy());

    // Just above the first satellite's threshold the sphere holds.
    health->TakeDamage(int(health->health) - 101);
    runner.run(5);
    EXPECT_FALSE(satellites->initiateSateliteOne);
    EXPECT_TRUE(sphere->sphereOne->activeInHierarchy());
    // At it, the satellite comes in and the sphere goes.
    health->TakeDamage(1);
    runner.run(3);
    EXPECT_TRUE(satellites->sateliteOne->activeInHierarchy());
    EXPECT_FALSE(sphere->sphereOne->activeInHierarchy());
}

}  // namespace
}  // namespace iw
