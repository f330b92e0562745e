#pragma once
// The desktop front end: a portrait SDL2 window that draws the running world (entities with a
// Visual through the main camera, then the UI widgets on the 1080x1920 reference canvas, letterboxed
// to the window), turns mouse, keys and game controllers into the engine's input, and plays sound
// through SDL2_mixer. Sprites come from the SVG files of the sprite folders, rasterised for the
// window into an atlas; the frame goes out in batches of textured triangles (platform/sprite_batch.h).
// Losing the focus or being minimised pauses a running mission; the menu's QUIT closes it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"

union SDL_Event;

namespace iw {

class SpriteBatch;
struct CanvasMapping;

// The sprites the game ships with: assets/sprites of the source tree.
std::string defaultSpriteFolder();

struct DesktopOptions {
    int width = 540;          // window size in pixels; the canvas keeps its 9:16 shape inside it
    int height = 960;
    bool fullscreen = false;
    bool audio = true;        // false: play silently without trying the audio device
    // Losing the focus or being minimised pauses a running mission. Tests of other things that share
    // one display with windows of other tests turn it off: those windows take the focus.
    bool pauseWhenInactive = true;
    std::string title = "ironwing";
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Where `<id>.svg` sprites are read from, first folder first (an id found twice keeps the first).
    std::vector<std::string> spriteFolders{defaultSpriteFolder()};
    // Every batch as one SDL_RenderGeometry call on SDL's software renderer too (see SpriteBatch).
    bool geometryOnly = false;
};

// Draws more of the battlefield into the frame's batches (particles): world points through
// `map`, triangles appended to `batch.flat()` or a sprite page's batch.
using Painter = std::function<void(SpriteBatch& batch, const CanvasMapping& map)>;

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

    // Paints after the Visuals of `layer` and those below it, before the layers above.
    void addPainter(int layer, Painter painter);
    // SDL_RenderGeometry calls of the last drawn frame.
    int lastDrawCalls() const;

    bool audioOpen() const { return hasAudio; }
    bool closed() const { return quit; }
    // Whether the window fills the screen. It follows the saved setting ("Fullscreen") whenever that
    // changes (the Options screen, F11); --fullscreen makes it full for the run.
    bool fullscreen() const;

private:
    struct Impl;
    explicit DesktopApp(World& world);

    void pollEvents();
    void padEvent(const SDL_Event& event);
    void draw();
    void updateSpriteScale();
    // The window lost the focus or was minimised: a running mission pauses, nothing stays held.
    void focusLost();
    void setFullscreen(bool on);
    void followSavedFullscreen();

    World& world;
    std::unique_ptr<Impl> impl;
    bool hasAudio = false;
    bool quit = false;
    bool pauseWhenInactive = true;
    int savedFullscreen = 0;   // the saved setting as last applied
};

}  // namespace iw
