#pragma once
// The desktop front end: a portrait SDL2 window that draws the running world (entities with a
// Visual through the main camera, then the UI widgets on the 1080x1920 reference canvas, letterboxed
// to the window), turns mouse and keys into the engine's input, and plays sound through SDL2_mixer.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"

namespace iw {

struct DesktopOptions {
    int width = 540;          // window size in pixels; the canvas keeps its 9:16 shape inside it
    int height = 960;
    bool fullscreen = false;
    bool audio = true;        // false: play silently without trying the audio device
    std::string title = "ironwing";
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// A picture of the window, RGBA bytes, rows top to bottom.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // The pixel at window coordinates (origin top left); black outside.
    glm::u8vec4 at(int x, int y) const;
};

class DesktopApp {
public:
    // Opens the window (and the audio device, if asked and present) for `world`; nullptr with the
    // reason in `why` when there is no display. Without an audio device it logs that once and
    // plays silently. The world must outlive the app.
    static std::unique_ptr<DesktopApp> open(World& world, const DesktopOptions& options, std::string& why);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // One frame: window events become input, the world steps by `elapsed` real seconds and draws.
    // False once the window has been closed.
    bool frame(float elapsed);
    // Frames until the window is closed, paced to AppSettings::targetFrameRate.
    void run();
    // When above 0, run() steps the world by this much each frame instead of the time that passed,
    // so a run can be recorded and played again exactly (a slow machine then slows the game).
    float fixedFrameTime = 0.0f;
    // Takes window events and draws the world as it stands, without stepping it (a paused replay).
    bool idle();

    // Sees each key press first, by its SDL key code (letters and digits are their characters);
    // a press it returns true for goes no further (a replay's own controls).
    std::function<bool(int keycode)> keyFilter;

    // Draws the current state afresh and reads it back.
    Screenshot screenshot();
    bool saveBmp(const std::string& path);

    // Where a reference-canvas point (origin bottom left) lands in the window (origin top left).
    glm::vec2 canvasToWindow(glm::vec2 canvasPoint) const;
    // Where a world point lands in the window, through the main camera; none without a camera.
    std::optional<glm::vec2> worldToWindow(glm::vec3 worldPoint) const;

    // The SDL id of the window, for events that name it.
    uint32_t windowId() const;

    bool audioOpen() const { return hasAudio; }
    bool closed() const { return quit; }

private:
    struct Impl;
    explicit DesktopApp(World& world);

    void pollEvents();
    void draw();
    void toggleFullscreen();

    World& world;
    std::unique_ptr<Impl> impl;
    bool hasAudio = false;
    bool quit = false;
};

}  // namespace iw
