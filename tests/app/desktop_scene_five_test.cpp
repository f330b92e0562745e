// Zone Five in the real window: its first seconds draw deep space, which reads apart from zone One's
// farmland at a glance.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "game/mission/scene_one_manager.h"
#include "platform/desktop_app.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// What share of the battlefield (the screen below the heart row) is dark and blue-black, and what
// share is green-dominant, in a picture.
struct Palette {
    double space = 0.0;
    double green = 0.0;
};

Palette palette(const Screenshot& shot) {
    long long space = 0, green = 0, all = 0;
    for (int y = shot.height / 8; y < shot.height; y += 4)
        for (int x = 0; x < shot.width; x += 4) {
            const glm::u8vec4 p = shot.at(x, y);
            ++all;
            space += p.x < 40 && p.y < 45 && p.z < 70 && p.z >= p.x ? 1 : 0;
            green += p.y > p.x + 12 && p.y > p.z + 8 ? 1 : 0;
        }
    return Palette{double(space) / double(all), double(green) / double(all)};
}

class DesktopZoneFive : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("SDL_RENDER_DRIVER", "software", 0);
        save = std::filesystem::temp_directory_path() / ("ironwing-zone5-" + std::to_string(::getpid()) + ".db");
        world = std::make_unique<World>(WorldOptions{5, false});
        world->setStore(SavedStore::open(save, world->log()));
        registerScenes(*world);
        DesktopOptions options;
        options.width = 540;
        options.height = 960;
        options.pauseWhenInactive = false;   // other tests' windows on the display take the focus
        options.audio = false;
        std::string why;
        app = DesktopApp::open(*world, options, why);
        if (!app) GTEST_SKIP() << "no display to open a window on: " << why;
    }
    void TearDown() override {
        app.reset();
        world.reset();
        std::error_code ec;
        std::filesystem::remove(save, ec);
    }

    // The zone's start pressed, then two seconds of flight; the picture then.
    Screenshot firstSeconds(const std::string& scene) {
        world->loadScene(scene);
        EXPECT_TRUE(app->frame(kFrame));
        auto* manager = world->findObject<SceneOneManager>();
        if (!manager) throw std::runtime_error("no mission in " + scene);
        for (Button* b : world->findObjects<Button>())
            if (b->entity().name() == names::startButton) b->click();
        for (int i = 0; i < 60; ++i) EXPECT_TRUE(app->frame(kFrame));
        EXPECT_FALSE(manager->playStartIMG->activeInHierarchy());
        return app->screenshot();
    }

    std::filesystem::path save;
    std::unique_ptr<World> world;
    std::unique_ptr<DesktopApp> app;
};

TEST_F(DesktopZoneFive, FirstSecondsDrawDeepSpaceNotZoneOnesFarmland) {
    const Palette one = palette(firstSeconds("SceneOne"));
    const Palette five = palette(firstSeconds("SceneFive"));
    // Zone One is mostly green ground; zone Five mostly the black-navy of space with no green.
    EXPECT_GT(one.green, 0.5) << "zone One's ground";
    EXPECT_LT(five.green, 0.02);
    EXPECT_GT(five.space, 0.7);
    EXPECT_LT(one.space, 0.2);
    // And the sky is not one flat colour: its stars are drawn.
    const Screenshot shot = app->screenshot();
    int bright = 0;
    for (int y = shot.height / 8; y < shot.height; y += 2)
        for (int x = 0; x < shot.width; x += 2) bright += shot.at(x, y).z > 150 ? 1 : 0;
    EXPECT_GT(bright, 20);
}

}  // namespace
}  // namespace iw
