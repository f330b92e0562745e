// The real window and what a desktop player expects of it: switching away or minimising pauses a
// running mission and lets go of a held arrow, and coming back resumes nothing until RESUME is
// clicked; the Options screen's fullscreen moves the window; the menu's QUIT closes it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "game/mission/scene_one_manager.h"
#include "game/player/new_player_movement.h"
#include "game/services/saved_keys.h"
#include "platform/desktop_app.h"
#include "tests/support/sdl_window.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

class DesktopFocus : public ::testing::Test {
protected:
    void SetUp() override {
        test::useSoftwareSdl();
        save = std::filesystem::temp_directory_path() / ("ironwing-focus-" + std::to_string(::getpid()) + ".db");
        world = std::make_unique<World>(WorldOptions{5, false});
        world->setStore(SavedStore::open(save, world->log()));
        world->store().setInt(keys::ControlNumber, 2);   // left-right, with its arrows
        registerScenes(*world);
        DesktopOptions options;
        options.audio = false;
        std::string why;
        app = DesktopApp::open(*world, options, why);
        if (!app) GTEST_SKIP() << "no display to open a window on: " << why;
    }
    void TearDown() override {
        app.reset();
        world.reset();
        std::error_code ec;
        for (const char* tail : {"", "-wal", "-shm"}) std::filesystem::remove(save.string() + tail, ec);
    }
    Button& named(const std::string& name) {
        for (Button* b : world->findObjects<Button>())
            if (b->entity().name() == name) return *b;
        throw std::runtime_error("no button " + name);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->frame(kFrame));
    }
    void click(const std::string& button) {
        test::clickThroughSdl(*app, named(button).rect.centre());
        frames(1);
    }
    void windowEvent(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(what);
        e.window.windowID = app->windowId();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void fly() {
        world->loadScene("SceneOne");
        frames(1);
        click(names::startButton);
        frames(3);
        // Other tests' windows on the same display take the focus now and then, which pauses too.
        if (paused()) click(names::resumeButton);
        ASSERT_EQ(world->timeScale(), 1.0f);
    }
    SceneOneManager& manager() { return *world->findObject<SceneOneManager>(); }
    bool paused() { return manager().pauseIMG->activeInHierarchy() && world->timeScale() == 0.0f; }

    std::filesystem::path save;
    std::unique_ptr<World> world;
    std::unique_ptr<DesktopApp> app;
};

// One window for all of it: windows of other tests take the focus from each other.
TEST_F(DesktopFocus, SwitchingAwayOrMinimisingPausesALetsGoOfHeldArrowsAndOnlyResumeGoesOn) {
    for (SDL_WindowEventID away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(away == SDL_WINDOWEVENT_MINIMIZED ? "minimised" : "focus lost");
        fly();
        // The left arrow held down when the window goes: its release reaches another window.
        auto& side = *world->findTagged("Player")->get<NewPlayerMovement>();
        const glm::vec2 at = app->canvasToWindow(named("leftArrow").rect.centre());
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.state = SDL_PRESSED;
        down.button.x = int(at.x);
        down.button.y = int(at.y);
        down.button.windowID = app->windowId();
        ASSERT_EQ(SDL_PushEvent(&down), 1);
        frames(2);
        ASSERT_TRUE(side.moveLeftTrue);
        windowEvent(away);
        frames(1);
        ASSERT_TRUE(paused());
        EXPECT_FALSE(side.moveLeftTrue);
        EXPECT_TRUE(side.arrowLeft->activeSelf());
        // Back in the window: still paused, whatever time passes.
        windowEvent(away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_FOCUS_GAINED);
        frames(45);
        EXPECT_TRUE(paused());
        click(names::resumeButton);
        EXPECT_FALSE(manager().pauseIMG->activeInHierarchy());
        EXPECT_EQ(world->timeScale(), 1.0f);
    }

    // Off a running mission nothing pauses: behind the start panel, and on the menu.
    world->loadScene("SceneOne");
    frames(1);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(2);
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy());
    EXPECT_TRUE(manager().playStartIMG->activeInHierarchy());
    world->loadScene("Menu");
    frames(1);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(2);
    EXPECT_EQ(world->activeSceneName(), "Menu");
}

TEST_F(DesktopFocus, OptionsFullscreenMovesTheWindowAndHoldsForTheNextAndQuitClosesIt) {
    world->loadScene("Menu");
    frames(1);
    ASSERT_FALSE(app->fullscreen());
    click(names::menuOptionsButton);
    click("fullscreenBTN");
    frames(1);
    EXPECT_EQ(world->store().getInt(keys::Fullscreen), 1);
    EXPECT_TRUE(app->fullscreen());
    click("fullscreenBTN");
    frames(1);
    EXPECT_FALSE(app->fullscreen());
    click(names::optionsBackButton);
    // Saved: the next window opens full.
    world->store().setInt(keys::Fullscreen, 1);
    frames(1);
    app.reset();
    DesktopOptions options;
    options.audio = false;
    std::string why;
    app = DesktopApp::open(*world, options, why);
    ASSERT_TRUE(app) << why;
    world->loadScene("Menu");
    frames(1);
    EXPECT_TRUE(app->fullscreen());
    test::clickThroughSdl(*app, named(names::menuQuitButton).rect.centre());
    EXPECT_FALSE(app->frame(kFrame)) << "QUIT closes the window";
    EXPECT_TRUE(app->closed());
}

}  // namespace
}  // namespace iw
