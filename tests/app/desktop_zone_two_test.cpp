// Zone Two in the real window: its first seconds draw the coast, and the picture reads apart from
// zone One's farmland at a glance.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "platform/desktop_app.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// The mean colour of the battlefield between the heart row and the bomb button, on a coarse grid.
glm::vec3 meanBattlefield(const Screenshot& shot) {
    glm::dvec3 sum(0.0);
    int n = 0;
    for (int y = shot.height / 6; y < shot.height * 5 / 6; y += 8)
        for (int x = 8; x < shot.width - 8; x += 8) {
            const glm::u8vec4 p = shot.at(x, y);
            sum += glm::dvec3(p.x, p.y, p.z) / 255.0;
            ++n;
        }
    return glm::vec3(sum / double(n));
}

class ZoneTwoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("SDL_RENDER_DRIVER", "software", 0);
        save = std::filesystem::temp_directory_path() / ("ironwing-zone-two-" + std::to_string(::getpid()) + ".db");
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

    // Loads a mission, presses its start button and flies its first two seconds.
    Screenshot firstSeconds(const std::string& scene) {
        world->loadScene(scene);
        app->frame(kFrame);
        for (Button* b : world->findObjects<Button>())
            if (b->entity().name() == names::startButton) b->click();
        for (int i = 0; i < 60; ++i) EXPECT_TRUE(app->frame(kFrame));
        return app->screenshot();
    }

    std::filesystem::path save;
    std::unique_ptr<World> world;
    std::unique_ptr<DesktopApp> app;
};

TEST_F(ZoneTwoWindow, FirstSecondsDrawTheCoastNotZoneOnesFarmland) {
    const glm::vec3 two = meanBattlefield(firstSeconds("SceneTwo"));
    EXPECT_EQ(world->timeScale(), 1.0f) << "the mission started";
    const glm::vec3 one = meanBattlefield(firstSeconds("SceneOne"));
    // Farmland is green above all; the coast is sea, blue above red, with the beach's sand in it.
    EXPECT_GT(one.y, one.z);
    EXPECT_GT(two.z, two.y * 0.8f) << two.x << " " << two.y << " " << two.z;
    EXPECT_GT(two.z, two.x * 0.9f);
    EXPECT_GT(glm::length(two - one), 0.04f) << "zone Two " << two.x << " " << two.y << " " << two.z
                                              << ", zone One " << one.x << " " << one.y << " " << one.z;
}

}  // namespace
}  // namespace iw
