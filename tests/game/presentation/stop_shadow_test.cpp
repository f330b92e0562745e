/*
 * Builds a plane with a shadow child, in a named scene or directly in the world, and checks after
 * two frames whether StopShadow left the shadow active. Both routes use the same build function,
 * so the scene name is all that differs between the cases.
 */
#include "game/presentation/stop_shadow.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

struct ShadowCase {
    std::string scene;   // "" builds the entities with no scene loaded
    bool shadowStays;
};

class StopShadowIn : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(StopShadowIn, SwitchesTheShadowOffOnlyInSceneFour) {
    const ShadowCase c = GetParam();
    QuietWorld w;
    Entity* shadow = nullptr;
    auto build = [&shadow](World& world) {
        Entity& plane = world.createEntity("plane");
        shadow = &world.createEntity("shadow", &plane);
        plane.add<StopShadow>().shadow = *shadow;
    };
    if (c.scene.empty()) {
        World::BuildScope scope(w);
        build(w);
    } else {
        w.registerScene(c.scene, build);
        w.loadScene(c.scene);
    }
    w.frames(2);
    EXPECT_EQ(shadow->activeSelf(), c.shadowStays);
}

// SceneFourIntro rules out a prefix match and scenefour a match that ignores case.
INSTANTIATE_TEST_SUITE_P(Scenes, StopShadowIn,
                         ::testing::Values(ShadowCase{"SceneFour", false}, ShadowCase{"SceneThree", true},
                                           ShadowCase{"SceneFourIntro", true}, ShadowCase{"scenefour", true},
                                           ShadowCase{"", true}),
                         [](const auto& info) {
                             // GoogleTest does not accept an empty test name, so the case without
                             // a scene gets a word of its own.
                             return info.param.scene.empty() ? std::string("NoScene") : info.param.scene;
                         });

}  // namespace
}  // namespace iw::test
