// Zone Three in the real window: started with a click through SDL's event queue, its first seconds
// draw the night sky over violet cloud, a picture unlike zone One's farmland.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "game/mission/scene_one_manager.h"
#include "platform/desktop_app.h"
#include "tests/support/sdl_window.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// The battlefield between the heart row and the ship's lane, in window pixels.
constexpr int kTop = 200, kBottom = 640;

struct Picture {
    Screenshot shot;
    glm::dvec3 mean{0.0};  // mean colour of the battlefield band, 0..255
};

class ZoneWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::useSoftwareSdl();
        save =
            std::filesystem::temp_directory_path() / ("ironwing-zone3-" + std::to_string(::getpid()) + ".db");
        world = std::make_unique<World>(WorldOptions{5, false});
        world->setStore(SavedStore::open(save, world->log()));
        registerScenes(*world);
        DesktopOptions options;
        options.audio = false;
        options.pauseWhenInactive = false;   // other tests' windows on the display take the focus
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

    // Loads the mission, clicks its start button through SDL, plays `seconds` and looks.
    Picture play(const std::string& scene, int seconds) {
        world->loadScene(scene);
        EXPECT_TRUE(app->frame(kFrame));
        Button* start = nullptr;
        for (Button* b : world->findObjects<Button>())
            if (b->entity().name() == names::startButton) start = b;
        EXPECT_NE(start, nullptr) << scene;
        if (start) test::clickThroughSdl(*app, start->rect.centre());
        for (int i = 0; i < seconds * 30; ++i) EXPECT_TRUE(app->frame(kFrame));
        Picture p{app->screenshot()};
        long n = 0;
        for (int y = kTop; y < kBottom; ++y)
            for (int x = 0; x < p.shot.width; ++x) {
                const glm::u8vec4 c = p.shot.at(x, y);
                p.mean += glm::dvec3(c.x, c.y, c.z);
                ++n;
            }
        p.mean /= double(n);
        return p;
    }

    std::filesystem::path save;
    std::unique_ptr<World> world;
    std::unique_ptr<DesktopApp> app;
};

TEST_F(ZoneWindow, ZoneThreeDrawsItsNightCloudUnlikeZoneOne) {
    const Picture one = play("SceneOne", 3);
    const Picture three = play("SceneThree", 3);
    ASSERT_EQ(world->activeSceneName(), "SceneThree");
    auto* manager = world->findObject<SceneOneManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->playStartIMG->activeInHierarchy()) << "the click started the zone";
    ASSERT_EQ(three.shot.width, one.shot.width);

    // Zone One is farmland, green over blue; zone Three's night cloud is violet: blue and red over
    // green, and dark.
    EXPECT_GT(one.mean.y, one.mean.z);
    EXPECT_GT(three.mean.z, three.mean.y + 10.0);
    EXPECT_GT(three.mean.x, three.mean.y);
    EXPECT_LT(three.mean.x + three.mean.y + three.mean.z, 3 * 255 * 0.45);
    // Not a blank screen: the cloud banks and stars vary the picture.
    int lighter = 0;
    for (int y = kTop; y < kBottom; ++y)
        for (int x = 0; x < three.shot.width; ++x) {
            const glm::u8vec4 c = three.shot.at(x, y);
            if (c.z > three.mean.z + 25.0) ++lighter;
        }
    EXPECT_GT(lighter, 500);
    // And most of the band differs from zone One's at the same place.
    int differing = 0, all = 0;
    for (int y = kTop; y < kBottom; y += 2)
        for (int x = 0; x < three.shot.width; x += 2) {
            const glm::ivec4 a(one.shot.at(x, y)), b(three.shot.at(x, y));
            const glm::ivec4 d = glm::abs(a - b);
            differing += (d.x > 24 || d.y > 24 || d.z > 24) ? 1 : 0;
            ++all;
        }
    EXPECT_GT(differing, all / 2);
}

}  // namespace
}  // namespace iw
