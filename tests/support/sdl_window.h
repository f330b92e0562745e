#pragma once
// What the window tests share: SDL set up to run anywhere (the dummy sound driver still runs the
// whole mixer path; the software renderer gives the same pixels on every machine, no GPU driver
// loaded), and a left click delivered through SDL's own event queue, as from the window system.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "platform/desktop_app.h"

namespace iw::test {

inline void useSoftwareSdl() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
}

// A world with every scene registered and a save file of its own, in a window on SDL's software
// renderer. Without a display `app` stays null and `why` says why (the caller skips).
struct WindowedWorld {
    std::filesystem::path save;
    std::unique_ptr<World> world;
    std::unique_ptr<DesktopApp> app;
    std::string why;

    WindowedWorld(const std::string& name, std::uint64_t seed, const DesktopOptions& options) {
        useSoftwareSdl();
        save = std::filesystem::temp_directory_path() / ("ironwing-" + name + "-" + std::to_string(::getpid()) + ".db");
        world = std::make_unique<World>(WorldOptions{seed, false});
        world->log().setEcho(false);
        world->setStore(SavedStore::open(save, world->log()));
        registerScenes(*world);
        app = DesktopApp::open(*world, options, why);
    }
    ~WindowedWorld() {
        app.reset();
        world.reset();
        std::error_code ec;
        std::filesystem::remove(save, ec);
    }
};

// The tests' window: 540 x 960 on the software renderer, silent; none (with the reason in `why`)
// without a display.
inline std::unique_ptr<DesktopApp> openTestWindow(World& world, std::string& why) {
    useSoftwareSdl();
    DesktopOptions options;
    options.width = 540;
    options.height = 960;
    options.audio = false;
    options.pauseWhenInactive = false;   // test windows share one display and take focus from each other
    return DesktopApp::open(world, options, why);
}

// A left click at a reference-canvas point.
inline void clickThroughSdl(DesktopApp& app, glm::vec2 canvasPoint) {
    const glm::vec2 at = app.canvasToWindow(canvasPoint);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(at.x);
        e.button.y = int(at.y);
        e.button.windowID = app.windowId();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
}

}  // namespace iw::test
