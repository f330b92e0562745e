/*
 * Activating the component's entity shows the sphere, and the operation called by name hides it
 * again.
 */
#include "game/bosses/shut_down_sphere_one.h"

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(ShutDownSphereOne, ShownAtCreationAndHiddenWhenTheSceneCallsShutDownSphere) {
    QuietWorld w;
    Entity& sphere = w.createEntity("Sphere");
    sphere.setActive(false);
    Entity& boss = w.createEntity("Boss");
    // Kept inactive so that sphereOne is assigned before the activation that uses it; the sphere
    // is still hidden after the add.
    boss.setActive(false);
    auto& shutDown = boss.add<ShutDownSphereOne>();
    shutDown.sphereOne = sphere;
    EXPECT_FALSE(sphere.activeSelf());
    boss.setActive(true);   // the boss enters
    EXPECT_TRUE(sphere.activeSelf());
    w.frames(3);
    EXPECT_TRUE(shutDown.callOperation("ShutDownSphere"));
    EXPECT_FALSE(sphere.activeSelf());
}

}  // namespace
}  // namespace iw::test
