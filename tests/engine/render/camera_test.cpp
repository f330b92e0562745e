/*
 * Checks how an orthographic camera converts between viewport, screen and world positions, and
 * which camera a world regards as its main one. The mapping tests share a camera placed away from
 * the origin and compare results within a small distance. Several of them convert there and back,
 * so an error in either direction shows.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "engine/math/math.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// Half the view height of 5 times the aspect ratio. The tests set neither before using this, so it
// relies on the camera's defaults.
constexpr float kHalfWidth = 5.0f * 1080.0f / 1920.0f;  // 2.8125

// Compares by distance, as rotations and divisions leave rounding errors, and prints both points
// on failure.
void expectNear(glm::vec3 got, glm::vec3 want, const char* what = "") {
    EXPECT_LT(glm::distance(got, want), 1e-4f)
        << what << ": got " << glm::to_string(got) << ", want " << glm::to_string(want);
}

struct CameraTest : ::testing::Test {
    QuietWorld world;
    Entity& entity = world.createEntity("Main Camera");
    Camera& camera = entity.add<Camera>();
    // Off the origin on all three axes, so that a mapping which ignored the camera's position
    // would fail.
    void SetUp() override { entity.transform.setPosition({1, 2, -10}); }
};

TEST_F(CameraTest, ViewportCornersMapToTheEdgesOfThePortraitView) {
    const std::pair<glm::vec3, glm::vec3> cases[] = {
        {{0, 0, 0}, {1 - kHalfWidth, -3, -10}},
        {{1, 1, 0}, {1 + kHalfWidth, 7, -10}},
        {{0.5f, 0.5f, 10}, {1, 2, 0}},  // z is the distance in front of the camera
        {{1, 0, 0}, {1 + kHalfWidth, -3, -10}},
        {{2, -1, 0}, {1 + 3 * kHalfWidth, -13, -10}},  // outside the view extrapolates
    };
    // Each row is used in both directions. The name world here hides the fixture's world inside
    // the loop.
    for (auto [viewport, world] : cases) {
        expectNear(camera.viewportToWorld(viewport), world, "viewportToWorld");
        expectNear(camera.worldToViewport(world), viewport, "worldToViewport");
    }
    // Screen pixels have their origin at the bottom left.
    expectNear(camera.screenToWorld({0, 0}), {1 - kHalfWidth, -3, -10}, "screen bottom left");
    // The second argument is the distance in front of the camera, so z becomes -10 + 10 = 0.
    expectNear(camera.screenToWorld({1080, 1920}, 10), {1 + kHalfWidth, 7, 0}, "screen top right");
    expectNear(camera.worldToScreen({1, 2, 0}), {540, 960, 10}, "worldToScreen");
}

TEST_F(CameraTest, MappingsRoundTripAndFollowTheCameraRotation) {
    entity.transform.setRotation(rotationZ(90));
    // Turned a quarter to the left, the view's right edge lies above the camera.
    expectNear(camera.viewportToWorld({1, 0.5f, 0}), {1, 2 + kHalfWidth, -10}, "turned right edge");
    for (float degrees : {0.0f, 3.0f, -30.0f, 180.0f}) {
        entity.transform.setRotation(rotationZ(degrees));
        // Seeded again for each angle, so all four are tried with the same points. With z from -15
        // to 15 and the camera at -10, some of them lie behind it.
        Random rng(7);
        for (int i = 0; i < 20; ++i) {
            const glm::vec3 p{rng.range(-20.0f, 20.0f), rng.range(-20.0f, 20.0f), rng.range(-15.0f, 15.0f)};
            expectNear(camera.viewportToWorld(camera.worldToViewport(p)), p, "world round trip");
            const glm::vec3 s = camera.worldToScreen(p);
            expectNear(camera.screenToWorld(glm::vec2(s), s.z), p, "screen round trip");
        }
    }
}

TEST_F(CameraTest, ScreenSizeSetsTheAspectAndADegenerateViewMapsToItsCentre) {
    camera.setScreenSize({1000, 1000});
    EXPECT_EQ(camera.aspect, 1.0f);
    // With aspect 1 the half width equals the half height of 5, so the right edge is at 1 + 5 = 6.
    expectNear(camera.screenToWorld({1000, 500}), {6, 2, -10}, "square screen right edge");
    camera.setScreenSize({0, 0});  // a minimised window keeps the last aspect
    EXPECT_EQ(camera.aspect, 1.0f);
    // With no screen size there is nothing to divide by, and the result is zero instead of
    // infinity or NaN.
    EXPECT_EQ(camera.screenToViewport({10, 10}), glm::vec2(0));

    camera.orthographicSize = 0;
    const glm::vec3 v = camera.worldToViewport({5, 5, 0});
    // Without a height the view has no extent to divide by, so x and y fall back to the centre;
    // the depth, 0 - (-10) = 10, does not depend on the size.
    EXPECT_EQ(glm::vec2(v), glm::vec2(0.5f));
    EXPECT_EQ(v.z, 10.0f);
}

// Takes the cameras away one at a time, by disabling the component and by deactivating its entity,
// since either must rule a camera out. With none left the result is null, as in an empty world.
TEST(CameraMain, PrefersALiveCameraTaggedMainCameraElseTheFirstLiveCamera) {
    QuietWorld w;
    EXPECT_EQ(Camera::main(w), nullptr);
    Camera& first = w.createEntity("a").add<Camera>();
    Entity& mainEntity = w.createEntity("b");
    mainEntity.setTag("MainCamera");
    Camera& tagged = mainEntity.add<Camera>();
    EXPECT_EQ(Camera::main(w), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(w), &first);
    tagged.setEnabled(true);
    mainEntity.setActive(false);
    EXPECT_EQ(Camera::main(w), &first);
    first.entity().setActive(false);
    EXPECT_EQ(Camera::main(w), nullptr);
}

}  // namespace
}  // namespace iw::test
