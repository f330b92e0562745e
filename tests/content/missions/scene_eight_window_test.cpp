// Zone Eight in the real window: its first seconds draw the rush's own charcoal arena, which
// tells it from zone One at a glance.

#include <gtest/gtest.h>

#include <algorithm>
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

class RushWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("SDL_RENDER_DRIVER", "software", 0);
        world = std::make_unique<World>(WorldOptions{11, false});
        world->setStore(SavedStore::inMemory());
        registerScenes(*world);
        DesktopOptions options;
        options.width = 540;
        options.height = 960;
        options.pauseWhenInactive = false;   // other tests' windows on the display take the focus
        std::string why;
        app = DesktopApp::open(*world, options, why);
        if (!app) GTEST_SKIP() << "no display to open a window on: " << why;
    }

    // The picture after `seconds` of play from the start button.
    Screenshot firstSeconds(const std::string& scene, float seconds) {
        world->loadScene(scene);
        app->frame(kFrame);
        for (Button* b : world->findObjects<Button>())
            if (b->entity().name() == names::startButton) b->click();
        for (int i = 0; i < int(seconds / kFrame); ++i) app->frame(kFrame);
        return app->screenshot();
    }

    std::unique_ptr<World> world;
    std::unique_ptr<DesktopApp> app;
};

// Whether a pixel is a dark, nearly grey tone (the arena's charcoal).
bool charcoal(glm::u8vec4 p) {
    const int hi = std::max({int(p.x), int(p.y), int(p.z)}), lo = std::min({int(p.x), int(p.y), int(p.z)});
    return hi < 70 && hi - lo < 14;
}

TEST_F(RushWindow, TheFirstSecondsDrawTheCharcoalArenaNotZoneOnesFarmland) {
    const Screenshot one = firstSeconds("SceneOne", 2.0f);
    const Screenshot eight = firstSeconds("SceneEight", 2.0f);
    ASSERT_EQ(one.width, eight.width);
    ASSERT_EQ(one.height, eight.height);
    int differ = 0, arena = 0, total = 0;
    // The battlefield between the heart row and the bomb button, on a coarse grid.
    for (int y = 140; y < 800; y += 6)
        for (int x = 0; x < one.width; x += 6) {
            const glm::ivec4 a(one.at(x, y)), b(eight.at(x, y));
            const glm::ivec4 d = glm::abs(a - b);
            if (std::max({d.x, d.y, d.z}) > 24) ++differ;
            if (charcoal(eight.at(x, y))) ++arena;
            ++total;
        }
    EXPECT_GT(differ, total / 2) << differ << " of " << total << " pixels differ";
    EXPECT_GT(arena, total / 2) << arena << " of " << total << " pixels are the arena's charcoal";
}

}  // namespace
}  // namespace iw
