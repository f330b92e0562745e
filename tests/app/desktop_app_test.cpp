// The real window: start is clicked through SDL's own event queue, three seconds are played, and
// the picture read back from the renderer shows the ship and the heart row where they belong.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/scenes.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/mission/scene_one_manager.h"
#include "game/services/audio_manager.h"
#include "platform/desktop_app.h"
#include "platform/sdl_audio.h"
#include "tests/support/sdl_window.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Whether a pixel is within `tolerance` of a colour on every channel.
bool near(glm::u8vec4 pixel, glm::vec3 color, int tolerance = 40) {
    const glm::ivec3 want(color * 255.0f + 0.5f);
    return std::abs(int(pixel.x) - want.x) <= tolerance && std::abs(int(pixel.y) - want.y) <= tolerance &&
           std::abs(int(pixel.z) - want.z) <= tolerance;
}

// Pixels of a colour in a square around a window point.
int countNear(const Screenshot& shot, glm::vec2 centre, int half, glm::vec3 color) {
    int n = 0;
    for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
        for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x) n += near(shot.at(x, y), color) ? 1 : 0;
    return n;
}

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::useSoftwareSdl();
        save = std::filesystem::temp_directory_path() / ("ironwing-desktop-" + std::to_string(::getpid()) + ".db");
        world = std::make_unique<World>(WorldOptions{11, false});
        world->setStore(SavedStore::open(save, world->log()));
        registerScenes(*world);
        DesktopOptions options;
        options.width = 540;
        options.height = 960;
        std::string why;
        app = DesktopApp::open(*world, options, why);
        if (!app) GTEST_SKIP() << "no display to open a window on: " << why;
        world->loadScene("SceneOne");
        app->frame(kFrame);
    }
    void TearDown() override {
        app.reset();
        world.reset();
        std::error_code ec;
        std::filesystem::remove(save, ec);
    }

    // A left click at a reference-canvas point, as SDL delivers it from the window system.
    void click(glm::vec2 canvasPoint) { test::clickThroughSdl(*app, canvasPoint); }
    void key(SDL_Keycode k) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = k;
            e.key.windowID = app->windowId();
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
    }
    Button& buttonNamed(const std::string& name) {
        for (Button* b : world->findObjects<Button>())
            if (b->entity().name() == name) return *b;
        throw std::runtime_error("no button " + name);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->frame(kFrame));
    }

    std::filesystem::path save;
    std::unique_ptr<World> world;
    std::unique_ptr<DesktopApp> app;
};

TEST_F(DesktopWindow, StartClickedThroughSdlThenTheShipAndHeartsAreOnScreen) {
    auto* manager = world->findObject<SceneOneManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->playStartIMG->activeInHierarchy());
    click(buttonNamed(names::startButton).rect.centre());
    frames(90);   // three seconds
    EXPECT_FALSE(manager->playStartIMG->activeInHierarchy());
    EXPECT_EQ(world->timeScale(), 1.0f);

    const Screenshot shot = app->screenshot();
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // The ship's hull, just below its wings, in the ship's colour.
    Entity* ship = world->findTagged("Player");
    ASSERT_NE(ship, nullptr);
    const auto hull = app->worldToWindow(ship->transform.position() + glm::vec3(0.0f, -0.34f, 0.0f));
    ASSERT_TRUE(hull.has_value());
    EXPECT_GE(countNear(shot, *hull, 3, {0.25f, 0.85f, 1.0f}), 20) << "at " << hull->x << "," << hull->y;

    // Three full hearts and two empty ones, left to right along the top.
    for (int i = 0; i < 5; ++i) {
        Entity* heart = nullptr;
        for (Image* img : world->findObjects<Image>())
            if (img->entity().name() == names::heartPrefix + std::to_string(i)) heart = &img->entity();
        ASSERT_NE(heart, nullptr);
        const glm::vec2 at = app->canvasToWindow(heart->get<Image>()->rect.centre());
        const glm::vec3 color = i < 3 ? glm::vec3(240, 32, 60) / 255.0f : glm::vec3(58, 44, 60) / 255.0f;
        EXPECT_GE(countNear(shot, at, 3, color), 40) << "heart " << i;
    }
    // And the start panel's dimming is gone from the battlefield: not every pixel is dark.
    EXPECT_FALSE(near(shot.at(270, 480), {0.04f, 0.05f, 0.12f}, 8));
}

TEST_F(DesktopWindow, EscapePausesAndResumesThroughTheMissionManager) {
    auto* manager = world->findObject<SceneOneManager>();
    ASSERT_NE(manager, nullptr);
    // Behind the start panel Escape does nothing.
    key(SDLK_ESCAPE);
    frames(1);
    EXPECT_FALSE(manager->pauseIMG->activeInHierarchy());
    click(buttonNamed(names::startButton).rect.centre());
    frames(3);
    key(SDLK_ESCAPE);
    frames(1);
    EXPECT_TRUE(manager->pauseIMG->activeInHierarchy());
    EXPECT_EQ(world->timeScale(), 0.0f);
    key(SDLK_ESCAPE);
    frames(1);
    EXPECT_FALSE(manager->pauseIMG->activeInHierarchy());
    EXPECT_EQ(world->timeScale(), 1.0f);
}

TEST_F(DesktopWindow, TheMissionMusicSoundsThroughTheMixer) {
    auto* mixer = dynamic_cast<SdlAudio*>(world->service<AudioBackend>());
    if (!mixer) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    click(buttonNamed(names::startButton).rect.centre());
    frames(2);
    Entity* registry = world->findTagged("SceneManager");
    ASSERT_NE(registry, nullptr);
    bool themePlaying = false;
    for (AudioSource* source : registry->getAllInChildren<AudioSource>())
        if (source->clipName() == "Theme") themePlaying = source->isPlaying();
    EXPECT_TRUE(themePlaying);
    EXPECT_GE(mixer->sounding(), 1);
}

}  // namespace
}  // namespace iw
