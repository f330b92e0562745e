#include "game/frontend/limit_fps.h"

#include <gtest/gtest.h>

#include "engine/render/app_settings.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(LimitFPS, CapsTheFrameRateFromTheSceneThatCarriesIt) {
    QuietWorld w;
    w.registerScene("SceneOne", [](World& world) { world.createEntity("no cap"); });
    w.registerScene("Menu", [](World& world) { world.createEntity("fps").add<LimitFPS>(); });
    AppSettings::of(w).targetFrameRate = 60;
    w.loadScene("SceneOne");
    EXPECT_EQ(AppSettings::of(w).targetFrameRate, 60);
    w.loadScene("Menu");
    EXPECT_EQ(AppSettings::of(w).targetFrameRate, 30);
    // The setting belongs to the run: it stays after the scene is gone.
    w.loadScene("SceneOne");
    EXPECT_EQ(AppSettings::of(w).targetFrameRate, 30);
}

}  // namespace
}  // namespace iw::test
