/*
 * Loads two scenes in one world to pin down which settings a scene change resets: the skybox goes
 * back to null, while the frame rate and reachability set through AppSettings stay. The skybox is
 * a shared material, so a write through the scene's settings shows up in the test's own reference.
 * A second case checks the AppSettings values of a new world.
 */
#include "engine/render/render_settings.h"

#include <gtest/gtest.h>

#include "engine/render/app_settings.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(RenderSettings, EachSceneSetsItsOwnSkyWhileAppSettingsLastTheRun) {
    QuietWorld w;
    const SkyMaterialRef desert = makeSkyMaterial("Desert");
    w.registerScene("A", [&](World& world) { RenderSettings::of(world).skybox = desert; });
    // B sets no skybox, so the value read after loading it shows what the scene change alone
    // leaves.
    w.registerScene("B", [](World&) {});
    w.loadScene("A");
    AppSettings::of(w).targetFrameRate = 60;
    AppSettings::of(w).internetReachability = NetworkReachability::NotReachable;
    ASSERT_EQ(RenderSettings::of(w).skybox, desert);

    // Components write the shared material itself.
    RenderSettings::of(w).skybox->setFloat("_Rotation", 12.5f);
    EXPECT_EQ(desert->getFloat("_Rotation"), 12.5f);
    EXPECT_EQ(desert->getFloat("_Exposure"), 0.0f) << "a property never set reads 0";
    EXPECT_FALSE(desert->hasFloat("_Exposure"));

    w.loadScene("B");
    EXPECT_EQ(RenderSettings::of(w).skybox, nullptr);
    EXPECT_EQ(AppSettings::of(w).targetFrameRate, 60);
    EXPECT_EQ(AppSettings::of(w).internetReachability, NetworkReachability::NotReachable);
}

TEST(AppSettings, DefaultsToThirtyFramesAndALocalNetwork) {
    QuietWorld w;
    EXPECT_EQ(AppSettings::of(w).targetFrameRate, 30);
    EXPECT_EQ(AppSettings::of(w).internetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace iw::test
