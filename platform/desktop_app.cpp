#include "platform/desktop_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <thread>
#include <tuple>

#include "engine/audio/silent_audio.h"
#include "engine/render/app_settings.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_pointer.h"
#include "game/mission/scene_one_manager.h"
#include "game/replay/input_feed.h"
#include "game/services/saved_keys.h"
#include "platform/particle_painter.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_gamepads.h"
#include "platform/sprite_animations.h"
#include "platform/sprite_atlas.h"
#include "platform/sprite_batch.h"

namespace iw {
namespace {

constexpr float kCanvasW = kReferenceCanvas.x;
constexpr float kCanvasH = kReferenceCanvas.y;
constexpr float kPi = 3.14159265358979f;
constexpr float kUpright = 0.999999f;   // |w| of a rotation too small to see
// Particles draw as one batch over the actors and the player's shots, beneath the enemy bullets
// (layer 16 and up), which must stay the clearest thing on screen.
constexpr int kParticleLayer = 16;

SDL_Color toColor(glm::vec4 c) {
    auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{ch(c.x), ch(c.y), ch(c.z), ch(c.w)};
}

// A disabled button's look: its colours drained to a dim grey, a little faded.
glm::vec4 greyed(glm::vec4 c) {
    const float luma = 0.3f * c.x + 0.59f * c.y + 0.11f * c.z;
    const float g = 0.22f + 0.3f * luma;
    return {g, g, g, c.w * 0.8f};
}

// Whether a widget belongs to a button that is not interactable.
bool onDisabledButton(const Widget& w) {
    const Button* b = w.entity().get<Button>();
    return b && b->enabled() && !b->interactable;
}

// Sprite ids the front end knows how to draw without art: "shape" or "shape:#rrggbb[aa]".
struct SpriteLook {
    std::string shape;   // "heart", "circle", "triangle", "diamond", "ring", or "" for a plain rectangle
    glm::vec4 tint{1.0f};
};

SpriteLook parseSprite(const std::string& sprite) {
    SpriteLook look;
    const auto colon = sprite.find(':');
    look.shape = sprite.substr(0, colon);
    if (colon != std::string::npos && colon + 1 < sprite.size() && sprite[colon + 1] == '#') {
        const std::string hex = sprite.substr(colon + 2);
        if (hex.size() == 6 || hex.size() == 8) {
            unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
            if (hex.size() == 6) v = (v << 8) | 0xffu;
            look.tint = glm::vec4(float((v >> 24) & 0xff), float((v >> 16) & 0xff), float((v >> 8) & 0xff),
                                  float(v & 0xff)) / 255.0f;
        }
    }
    return look;
}

// Whether an id names one of the looks above rather than a sprite file.
bool builtInLook(const std::string& sprite) {
    if (sprite.find(':') != std::string::npos) return true;
    for (const char* shape : {"", "heart", "circle", "triangle", "diamond", "ring", "box"})
        if (sprite == shape) return true;
    return false;
}

// Segments for a round shape of `radius` device pixels: smooth edges without thousands of
// triangles for a screen of small bullets.
int roundSegments(float radius) {
    return std::clamp(int(std::ceil(radius * 1.2f)), 10, 48);
}

Key mapKey(SDL_Keycode k) {
    // Letters and digits by their names, so every one of them can be bound to an action.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) {
        const char c = char(k >= SDLK_a ? k - SDLK_a + 'A' : k);
        if (auto key = keyFromName(std::string(1, c))) return *key;
    }
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F11: return Key::F11;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::Count;
    }
}

}  // namespace

glm::u8vec4 Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 255};
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

struct DesktopApp::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string fontPath;
    std::map<int, TTF_Font*> fonts;   // by pixel size
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = false;
    };
    // One texture per drawn line, by its characters, size and colour.
    std::map<std::tuple<std::string, int, uint32_t>, CachedText> texts;
    bool fontFailed = false;
    std::unique_ptr<SpriteAtlas> atlas;
    std::unique_ptr<SpriteBatch> batch;
    SpriteAnimationPlayer animations;
    std::set<std::string, std::less<>> warned;   // sprite ids already reported missing
    float devicePerCanvas = 1.0f;                // the letterbox scale of this frame
    std::vector<std::pair<int, Painter>> painters;
    Log* log = nullptr;
    std::unique_ptr<SdlGamepads> pads;

    ~Impl() {
        pads.reset();
        batch.reset();
        atlas.reset();
        for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    TTF_Font* font(int size) {
        if (auto it = fonts.find(size); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(fontPath.c_str(), size);
        fonts[size] = f;
        return f;
    }

    // Canvas point (origin bottom left) to renderer logical coordinates (origin top left).
    static SDL_FPoint flip(glm::vec2 p) { return SDL_FPoint{p.x, kCanvasH - p.y}; }

    void triangle(SpriteBatch::Flat& f, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color col) {
        f.vertices.push_back({a, col, f.uv});
        f.vertices.push_back({b, col, f.uv});
        f.vertices.push_back({c, col, f.uv});
    }
    void flush() { batch->flush(renderer); }
    // A convex polygon as a fan.
    void polygon(const std::vector<SDL_FPoint>& pts, SDL_Color col) {
        SpriteBatch::Flat f = batch->flat();
        for (std::size_t i = 1; i + 1 < pts.size(); ++i) triangle(f, pts[0], pts[i], pts[i + 1], col);
    }

    // Outline points of a shape in its own unit box (-0.5..0.5), y up; round ones in `segments`.
    static void outline(const std::string& shape, int segments, std::vector<glm::vec2>& pts) {
        pts.clear();
        if (shape == "circle" || shape == "ring") {
            for (int i = 0; i < segments; ++i) {
                const float a = 2.0f * kPi * float(i) / float(segments);
                pts.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
            }
        } else if (shape == "triangle") {
            pts = {{0.0f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
        } else if (shape == "diamond") {
            pts = {{0.0f, 0.5f}, {-0.5f, 0.0f}, {0.0f, -0.5f}, {0.5f, 0.0f}};
        } else {
            pts = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        }
    }

    // Draws a shape given the map from its unit box to renderer points (origin top left).
    template <class Map>
    void shapeAt(const std::string& name, SDL_Color col, Map&& map) {
        if (name == "heart") {
            // Two lobes and a point.
            std::vector<SDL_FPoint> left, right;
            for (int i = 0; i <= 16; ++i) {
                const float a = kPi * float(i) / 16.0f;
                left.push_back(map({-0.25f + 0.25f * std::cos(a), 0.22f + 0.25f * std::sin(a)}));
                right.push_back(map({0.25f + 0.25f * std::cos(a), 0.22f + 0.25f * std::sin(a)}));
            }
            polygon(left, col);
            polygon(right, col);
            polygon({map({-0.5f, 0.22f}), map({0.0f, -0.5f}), map({0.5f, 0.22f}), map({0.0f, 0.3f})}, col);
            return;
        }
        int segments = 0;
        if (name == "circle" || name == "ring") {
            const SDL_FPoint o = map({0.0f, 0.0f}), x = map({0.5f, 0.0f}), y = map({0.0f, 0.5f});
            const float r = std::max(std::hypot(x.x - o.x, x.y - o.y), std::hypot(y.x - o.x, y.y - o.y));
            segments = roundSegments(r * devicePerCanvas);
        }
        outline(name, segments, unitPts);
        SpriteBatch::Flat f = batch->flat();
        scratch.clear();
        for (glm::vec2 p : unitPts) scratch.push_back(map(p));
        if (name == "ring") {
            for (std::size_t i = 0; i < scratch.size(); ++i) {
                const std::size_t j = (i + 1) % scratch.size();
                const SDL_FPoint a = scratch[i], b = scratch[j];
                const SDL_FPoint c = map(unitPts[j] * 0.7f), d = map(unitPts[i] * 0.7f);
                triangle(f, a, b, c, col);
                triangle(f, a, c, d, col);
            }
            return;
        }
        for (std::size_t i = 1; i + 1 < scratch.size(); ++i) triangle(f, scratch[0], scratch[i], scratch[i + 1], col);
    }
    // The same with a map to canvas points (origin bottom left), as the UI places things.
    template <class Map>
    void shape(const std::string& name, SDL_Color col, Map&& map) {
        shapeAt(name, col, [&](glm::vec2 unit) { return flip(map(unit)); });
    }
    std::vector<glm::vec2> unitPts;
    std::vector<SDL_FPoint> scratch;

    // The sprite an id names, or nullptr with one warning per id that no file gave (a file that
    // did not rasterise was reported as it was read). A missing animation frame draws `base`.
    const AtlasRegion* sprite(const std::string& id, glm::vec2 canvasSize, const std::string* base = nullptr) {
        if (id.empty()) return nullptr;
        if (const AtlasRegion* r = atlas->find(id, canvasSize)) return r;
        if (!builtInLook(id) && !atlas->known(id) && warned.insert(id).second && log)
            log->warning(base ? "animation frame \"" + id + "\" has no file in the sprite folders: drawing \"" +
                                    *base + "\" instead"
                              : "sprite \"" + id + "\" has no file in the sprite folders: drawing its fallback shape");
        return base ? sprite(*base, canvasSize) : nullptr;
    }
    // A sprite over a unit box mapped to renderer points, with a part of it (unit coordinates,
    // -0.5..0.5) cut out for fills.
    template <class Map>
    void spriteAt(const AtlasRegion& r, SDL_Color col, Map&& map, glm::vec2 lo = glm::vec2(-0.5f),
                  glm::vec2 hi = glm::vec2(0.5f)) {
        auto uv = [&](glm::vec2 unit) {
            const glm::vec2 t = unit + 0.5f;
            return SDL_FPoint{r.uvMin.x + (r.uvMax.x - r.uvMin.x) * t.x, r.uvMax.y - (r.uvMax.y - r.uvMin.y) * t.y};
        };
        const glm::vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        SDL_FPoint at[4], uvs[4];
        for (int i = 0; i < 4; ++i) {
            at[i] = map(corners[i]);
            uvs[i] = uv(corners[i]);
        }
        batch->quad(r.texture, at, uvs, col);
    }
    // An upright sprite drawn within a pixel of its rasterised size: snapped to whole device pixels
    // at exactly that size, which SDL's software renderer copies without scaling. False otherwise.
    bool pixelExact(const AtlasRegion& r, SDL_FPoint centre, glm::vec2 canvasSize, SDL_Color col) {
        const float s = devicePerCanvas;
        const glm::vec2 px(r.pixels);
        const glm::vec2 device = canvasSize * s;
        if (std::abs(device.x - px.x) > 1.5f || std::abs(device.y - px.y) > 1.5f) return false;
        const float x0 = std::round(centre.x * s - px.x * 0.5f), y0 = std::round(centre.y * s - px.y * 0.5f);
        // A quarter pixel in, so truncating to device pixels lands on x0 and x0 + width.
        const float l = (x0 + 0.25f) / s, rgt = (x0 + px.x + 0.5f) / s;
        const float t = (y0 + 0.25f) / s, b = (y0 + px.y + 0.5f) / s;
        const SDL_FPoint corners[4] = {{l, b}, {rgt, b}, {rgt, t}, {l, t}};
        batch->quad(r, corners, col);
        return true;
    }
    // A clockwise pie of a sprite from twelve o'clock (cool-down dials).
    void spritePie(const AtlasRegion& r, SDL_Color col, glm::vec2 centre, glm::vec2 half, float fill) {
        std::vector<SDL_Vertex>& v = batch->verticesFor(r.texture);
        auto vertex = [&](glm::vec2 unit) {
            const glm::vec2 t = unit + 0.5f;
            return SDL_Vertex{flip(centre + unit * half * 2.0f), col,
                              SDL_FPoint{r.uvMin.x + (r.uvMax.x - r.uvMin.x) * t.x,
                                         r.uvMax.y - (r.uvMax.y - r.uvMin.y) * t.y}};
        };
        const int steps = std::max(2, int(36 * fill));
        for (int i = 0; i < steps; ++i) {
            const float a0 = kPi * 0.5f - 2.0f * kPi * fill * float(i) / float(steps);
            const float a1 = kPi * 0.5f - 2.0f * kPi * fill * float(i + 1) / float(steps);
            v.push_back(vertex({0.0f, 0.0f}));
            v.push_back(vertex(0.5f * glm::vec2(std::cos(a0), std::sin(a0))));
            v.push_back(vertex(0.5f * glm::vec2(std::cos(a1), std::sin(a1))));
        }
    }

    TextMetrics metrics() {
        TextMetrics m;
        m.width = [this](std::string_view text, int size) {
            TTF_Font* f = font(size);
            int w = 0, h = 0;
            if (f && TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) == 0) return float(w);
            return 0.0f;
        };
        m.lineHeight = [this](int size) {
            TTF_Font* f = font(size);
            return f ? float(TTF_FontLineSkip(f)) : float(size);
        };
        return m;
    }

    void text(const TextWidget& t, glm::vec4 color) {
        if (fontFailed || color.w <= 0.0f || t.visibleText().empty()) return;
        if (!font(std::max(1, int(std::lround(t.fontSize))))) {
            fontFailed = true;
            return;
        }
        const SDL_Color col = toColor(color);
        const uint32_t packed = (uint32_t(col.r) << 24) | (uint32_t(col.g) << 16) | (uint32_t(col.b) << 8) | col.a;
        flush();
        for (const PlacedLine& line : placeText(t, metrics())) {
            auto key = std::make_tuple(line.text, line.fontSize, packed);
            auto it = texts.find(key);
            if (it == texts.end()) {
                TTF_Font* f = font(line.fontSize);
                if (!f) continue;
                SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.text.c_str(), SDL_Color{col.r, col.g, col.b, 255});
                if (!surface) continue;
                CachedText c;
                c.texture = SDL_CreateTextureFromSurface(renderer, surface);
                c.w = surface->w;
                c.h = surface->h;
                SDL_FreeSurface(surface);
                if (!c.texture) continue;
                SDL_SetTextureAlphaMod(c.texture, col.a);
                it = texts.emplace(key, c).first;
            }
            it->second.used = true;
            SDL_FRect dst{line.topLeft.x, kCanvasH - line.topLeft.y, float(it->second.w), float(it->second.h)};
            SDL_RenderCopyF(renderer, it->second.texture, nullptr, &dst);
        }
    }

    void dropUnusedTexts() {
        for (auto it = texts.begin(); it != texts.end();) {
            if (!it->second.used) {
                SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    }
};

std::unique_ptr<DesktopApp> DesktopApp::open(World& world, const DesktopOptions& options, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // These drivers show nothing anywhere: a window there would be one no player can see.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        why = std::string("no display (the video driver is \"") + driver + "\")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        why = std::string("fonts unavailable: ") + TTF_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<DesktopApp> app(new DesktopApp(world));
    Impl& im = *app->impl;
    im.fontPath = options.fontPath;
    app->pauseWhenInactive = options.pauseWhenInactive;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    app->savedFullscreen = world.store().getInt(keys::Fullscreen);
    if (options.fullscreen || app->savedFullscreen == 1) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    im.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, flags);
    if (!im.window) {
        why = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_ACCELERATED);
    if (!im.renderer) im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_SOFTWARE);
    if (!im.renderer) {
        why = std::string("no renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The reference canvas, letterboxed into whatever shape the window has.
    SDL_RenderSetLogicalSize(im.renderer, int(kCanvasW), int(kCanvasH));
    SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_BLEND);
    im.pads = std::make_unique<SdlGamepads>();
    if (!im.pads->available()) world.log().warning(std::string("no gamepads: ") + SDL_GetError());

    im.log = &world.log();
    im.atlas = std::make_unique<SpriteAtlas>(im.renderer, world.log());
    im.batch = std::make_unique<SpriteBatch>(*im.atlas);
    im.batch->geometryOnly = options.geometryOnly;
    for (const std::string& folder : options.spriteFolders) im.atlas->addFolder(folder);
    // Rasterised now for the window as it opens; a new scale does it again.
    app->updateSpriteScale();
    im.atlas->refresh();

    if (options.audio) {
        std::string audioWhy;
        if (auto audio = SdlAudio::open(world, audioWhy)) {
            world.provide<AudioBackend>(std::move(audio));
            app->hasAudio = true;
        } else {
            world.log().warning("no audio device (" + audioWhy + "): playing silently");
        }
    }
    if (!app->hasAudio) world.provide<AudioBackend>(std::make_unique<SilentAudio>());

    // Particles go over the actors and the player's shots, beneath the enemy bullets, which must stay
    // the clearest thing on screen.
    app->addPainter(kParticleLayer - 1, [&world](SpriteBatch& batch, const CanvasMapping& map) {
        auto at = [&](glm::vec3 p) {
            const SDL_FPoint f = map(p);
            return glm::vec2(f.x, f.y);
        };
        ParticleView view;
        view.origin = at({0, 0, 0});
        view.perX = at({1, 0, 0}) - view.origin;
        view.perY = at({0, 1, 0}) - view.origin;
        SpriteBatch::Flat flat = batch.flat();
        paintParticles(world, view, flat.vertices, flat.uv);
    });

    DesktopApp* self = app.get();
    world.render = [self](World&) {
        self->draw();
        SDL_RenderPresent(self->impl->renderer);
    };
    return app;
}

DesktopApp::DesktopApp(World& world) : world(world), impl(std::make_unique<Impl>()) {}

DesktopApp::~DesktopApp() {
    world.render = nullptr;
    // The mixer goes with the world's services; the backend is replaced so nothing calls into it.
    if (hasAudio) world.provide<AudioBackend>(std::make_unique<SilentAudio>());
    impl.reset();
    TTF_Quit();
    // The video subsystem stays up for the rest of the process: quitting it unloads the display
    // libraries, which a later window would load again, and leak checkers could no longer name
    // the libraries' own one-time allocations.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void DesktopApp::focusLost() {
    // Nothing stays held while the player is away: the press lets go (a held arrow stops) and the
    // keys are released, since their releases will reach another window. All of it goes through the
    // feed, so a run paused this way plays again the same.
    InputFeed& feed = InputFeed::of(world);
    UiPointer& pointer = UiPointer::of(world);
    if (pointer.down() || pointer.held()) feed.release(pointer.position());
    const Input& input = world.input();
    for (int k = 0; k < int(Key::Count); ++k)
        if (input.key(Key(k))) feed.keyUp(Key(k));
    // Paused as by its own pause button; only RESUME goes on.
    feed.pauseIfRunning();
}

bool DesktopApp::fullscreen() const {
    return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopApp::setFullscreen(bool on) {
    if (on != fullscreen()) SDL_SetWindowFullscreen(impl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopApp::followSavedFullscreen() {
    // Only a change of the setting moves the window, so --fullscreen holds for its run.
    const int saved = world.store().getInt(keys::Fullscreen);
    if (saved == savedFullscreen) return;
    savedFullscreen = saved;
    setFullscreen(saved == 1);
}

void DesktopApp::pollEvents() {
    SDL_Event e;
    // Everything that moves the game goes through the feed, so a recording holds all of it.
    InputFeed& feed = InputFeed::of(world);
    // Logical (canvas) coordinates, origin top left, to engine screen pixels, origin bottom left.
    auto screen = [](int x, int y) { return glm::vec2(float(x), kCanvasH - float(y)); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                if (pauseWhenInactive && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                          e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                          e.window.event == SDL_WINDOWEVENT_HIDDEN))
                    focusLost();
                break;
            case SDL_TEXTINPUT:
                // Typing goes to the name field on screen, if there is one.
                feed.type(e.text.text);
                break;
            case SDL_KEYDOWN: {
                if (keyFilter && !e.key.repeat && keyFilter(int(e.key.keysym.sym))) break;
                if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    feed.backspace();
                    break;
                }
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    // Saved as the Options screen saves it, so the two never disagree.
                    const bool full = !fullscreen();
                    world.store().setInt(keys::Fullscreen, full ? 1 : 0);
                    savedFullscreen = full ? 1 : 0;
                    setFullscreen(full);
                    break;
                }
                // Esc reaches the game as a key like any other: the scenes' BackKey goes back or pauses.
                const Key k = mapKey(e.key.keysym.sym);
                if (k != Key::Count) feed.keyDown(k);
                break;
            }
            case SDL_KEYUP: {
                const Key k = mapKey(e.key.keysym.sym);
                if (k != Key::Count) feed.keyUp(k);
                break;
            }
            // As on a touch screen: the UI and the components that read the pointer both get it.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) feed.press(screen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION: feed.move(screen(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) feed.release(screen(e.button.x, e.button.y));
                break;
            default: padEvent(e); break;
        }
    }
}

// The pads' buttons and sticks reach the game as pad input: the scenes' BackKey reads B as the way
// back and Start as the pause button, so a scripted run sees them as a player's pad would.
void DesktopApp::padEvent(const SDL_Event& e) {
    // Through the feed, as keys go: a run played with a pad is recorded and plays again.
    InputFeed& feed = InputFeed::of(world);
    impl->pads->handle(e, [&feed](const InputEvent& event) { feed.pad(event); });
}

bool DesktopApp::idle() {
    pollEvents();
    if (quit) return false;
    if (Camera* camera = Camera::main(world)) camera->setScreenSize(kReferenceCanvas);
    draw();
    SDL_RenderPresent(impl->renderer);
    return !quit;
}

bool DesktopApp::frame(float elapsed) {
    pollEvents();
    if (quit) return false;
    followSavedFullscreen();
    if (Camera* camera = Camera::main(world)) camera->setScreenSize(kReferenceCanvas);
    world.step(elapsed);
    // The menu's QUIT: the frame that asked is finished (and its saves written) first.
    if (AppSettings::of(world).quitRequested) quit = true;
    return !quit;
}

void DesktopApp::run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto next = last;
    while (!quit) {
        const auto now = clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!frame(fixedFrameTime > 0.0f ? fixedFrameTime : elapsed)) break;
        const int fps = AppSettings::of(world).targetFrameRate;
        if (fps > 0) {
            next += std::chrono::nanoseconds(1'000'000'000LL / fps);
            const auto after = clock::now();
            if (next > after)
                std::this_thread::sleep_until(next);
            else
                next = after;   // behind: do not try to catch up in a burst
        }
    }
}

void DesktopApp::updateSpriteScale() {
    Impl& im = *impl;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(im.renderer, &sx, &sy);
    im.devicePerCanvas = std::min(sx, sy);
    Camera* camera = Camera::main(world);
    const float orthographic = camera && camera->orthographicSize > 0.0f ? camera->orthographicSize : 5.0f;
    im.atlas->setScale(im.devicePerCanvas, kCanvasH * 0.5f / orthographic);
}

void DesktopApp::addPainter(int layer, Painter painter) {
    impl->painters.emplace_back(layer, std::move(painter));
    std::stable_sort(impl->painters.begin(), impl->painters.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

int DesktopApp::lastDrawCalls() const { return impl->batch->drawCalls(); }

void DesktopApp::draw() {
    Impl& im = *impl;
    SDL_SetRenderDrawColor(im.renderer, 0, 0, 0, 255);
    SDL_RenderClear(im.renderer);
    SDL_SetRenderDrawColor(im.renderer, 14, 18, 36, 255);
    SDL_FRect all{0, 0, kCanvasW, kCanvasH};
    SDL_RenderFillRectF(im.renderer, &all);
    // Sprites drawn bigger last frame, or a new window scale, are rasterised before this frame.
    updateSpriteScale();
    im.atlas->refresh();
    im.batch->resetCounts();

    // The battlefield: every live Visual, by layer, then in creation order.
    if (Camera* camera = Camera::main(world)) {
        camera->setScreenSize(kReferenceCanvas);
        const CanvasMapping map = CanvasMapping::of(*camera, kReferenceCanvas);
        const float perUnit = map.pixelsPerUnit();
        const double now = world.time();
        // Sprites neither they nor the camera turn can be copied pixel for pixel.
        const bool upright = std::abs(map.inverseRotation.w) >= kUpright;
        std::vector<Visual*> visuals = world.findObjects<Visual>();
        std::stable_sort(visuals.begin(), visuals.end(), [](Visual* a, Visual* b) { return a->layer < b->layer; });
        auto painter = im.painters.begin();
        auto paintUpTo = [&](int layer, bool inclusive) {
            for (; painter != im.painters.end() && (painter->first < layer || (inclusive && painter->first == layer));
                 ++painter)
                painter->second(*im.batch, map);
        };
        for (Visual* v : visuals) {
            paintUpTo(v->layer, false);
            if (v->color.w <= 0.0f) continue;
            const Transform& t = v->entity().transform;
            const glm::vec3 at = t.position();
            const glm::quat turn = t.rotation();
            auto corner = [&](glm::vec2 unit) { return map(at + turn * glm::vec3(unit * v->size, 0.0f)); };
            const glm::vec2 canvasSize = v->size * perUnit;
            // A sprite just hit flashes as its own shape in white: the atlas holds no white silhouettes.
            if (!v->sprite.empty() && !v->flashing(now)) {
                const std::string& frame = im.animations.frameFor(*v, now);
                const AtlasRegion* region =
                    im.sprite(frame, canvasSize, &frame != &v->sprite ? &v->sprite : nullptr);
                if (region) {
                    // Drawn as drawn, faded with the Visual's alpha; its colour is the fallback's.
                    const SDL_Color tint{255, 255, 255, toColor(v->color).a};
                    if (!upright || std::abs(turn.w) < kUpright || !im.pixelExact(*region, map(at), canvasSize, tint))
                        im.spriteAt(*region, tint, corner);
                    continue;
                }
            }
            std::string_view shapeName;
            glm::vec4 color = v->color;
            SpriteLook look;
            switch (v->shape) {
                case Visual::Shape::Circle: shapeName = "circle"; break;
                case Visual::Shape::Box: shapeName = "box"; break;
                case Visual::Shape::Triangle: shapeName = "triangle"; break;
                case Visual::Shape::Sprite: {
                    look = parseSprite(v->sprite);
                    shapeName = look.shape;
                    color *= look.tint;
                    break;
                }
            }
            if (v->flashing(now)) color = glm::vec4(1.0f, 1.0f, 1.0f, color.w);   // just hit
            im.shapeAt(std::string(shapeName), toColor(color), corner);
        }
        paintUpTo(std::numeric_limits<int>::max(), true);
        im.flush();
        im.animations.endFrame();
    }

    // The UI in stacking order; a panel's backdrop hides the UI beneath it.
    const std::vector<Widget*> widgets = widgetsToDraw(world);
    for (Widget* w : widgets) {
        const RectPlacement& r = w->rect;
        const glm::vec2 c = r.centre();
        const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
        const bool disabled = onDisabledButton(*w);
        if (auto* image = dynamic_cast<Image*>(w)) {
            const float fill = image->fillAmount();
            if (fill <= 0.0f) continue;
            if (const AtlasRegion* region = im.sprite(image->sprite, half * 2.0f)) {
                // A sprite is tinted by the image's colour, as a UI image is.
                const glm::vec4 color = disabled ? greyed(image->color) : image->color;
                if (color.w <= 0.0f) continue;
                auto box = [&](glm::vec2 unit) { return Impl::flip(c + unit * half * 2.0f); };
                if (fill >= 1.0f || image->fillMethod == Image::FillMethod::Horizontal)
                    im.spriteAt(*region, toColor(color), box, glm::vec2(-0.5f), {std::min(fill, 1.0f) - 0.5f, 0.5f});
                else if (image->fillMethod == Image::FillMethod::Vertical)
                    im.spriteAt(*region, toColor(color), box, glm::vec2(-0.5f), {0.5f, fill - 0.5f});
                else
                    im.spritePie(*region, toColor(color), c, half, fill);
                continue;
            }
            const SpriteLook look = parseSprite(image->sprite);
            const glm::vec4 color = disabled ? greyed(image->color * look.tint) : image->color * look.tint;
            if (color.w <= 0.0f) continue;
            if (fill >= 1.0f || image->fillMethod != Image::FillMethod::Radial) {
                glm::vec2 lo = c - half, hi = c + half;
                if (image->fillMethod == Image::FillMethod::Horizontal) hi.x = lo.x + (hi.x - lo.x) * fill;
                if (image->fillMethod == Image::FillMethod::Vertical) hi.y = lo.y + (hi.y - lo.y) * fill;
                const glm::vec2 mid = (lo + hi) * 0.5f, span = hi - lo;
                im.shape(look.shape, toColor(color), [&](glm::vec2 unit) { return mid + unit * span; });
            } else {
                // A clockwise pie from twelve o'clock (cool-down dials).
                std::vector<SDL_FPoint> pts{Impl::flip(c)};
                const int steps = std::max(2, int(36 * fill));
                for (int i = 0; i <= steps; ++i) {
                    const float a = kPi * 0.5f - 2.0f * kPi * fill * float(i) / float(steps);
                    pts.push_back(Impl::flip(c + glm::vec2(std::cos(a) * half.x, std::sin(a) * half.y)));
                }
                im.polygon(pts, toColor(color));
            }
        } else if (auto* slider = dynamic_cast<Slider*>(w)) {
            const float f = slider->normalizedValue();
            im.shape("", SDL_Color{20, 20, 20, 200}, [&](glm::vec2 unit) { return c + unit * half * 2.0f; });
            if (f > 0.0f) {
                const glm::vec2 lo = c - half;
                const glm::vec2 span(r.width * f, r.height);
                im.shape("", toColor(slider->fillColor),
                         [&](glm::vec2 unit) { return lo + span * 0.5f + unit * span; });
            }
        } else if (auto* field = dynamic_cast<InputField*>(w)) {
            im.shape("", SDL_Color{255, 255, 255, 40}, [&](glm::vec2 unit) { return c + unit * half * 2.0f; });
            im.flush();
            Text shown;
            shown.rect = r;
            shown.fontSize = r.height * 0.55f;
            shown.text = field->text.empty() ? field->placeholder : field->text + "_";
            im.text(shown, field->text.empty() ? glm::vec4(1, 1, 1, 0.45f) : glm::vec4(1.0f));
        } else if (auto* text = dynamic_cast<TextWidget*>(w)) {
            im.text(*text, disabled ? glm::vec4(0.62f, 0.62f, 0.62f, text->color.w * 0.8f) : text->color);
        } else if (auto* button = dynamic_cast<Button*>(w)) {
            // A button without an image of its own still shows where it is.
            if (!button->entity().get<Image>()) {
                const Uint8 a = button->interactable ? 90 : 40;
                im.shape("", SDL_Color{255, 255, 255, a}, [&](glm::vec2 unit) { return c + unit * half * 2.0f; });
            }
        }
    }
    // The keyboard and pad focus: a bright frame just outside the focused button.
    if (const std::optional<RectPlacement> box = UiFocus::of(world).outline()) {
        const glm::vec2 lo = box->centre() - glm::vec2(box->width, box->height) * 0.5f - 6.0f;
        const glm::vec2 hi = box->centre() + glm::vec2(box->width, box->height) * 0.5f + 6.0f;
        constexpr float kEdge = 8.0f;
        const SDL_Color gold{255, 210, 60, 255};
        auto bar = [&](glm::vec2 a, glm::vec2 b) {
            im.shape("", gold, [&](glm::vec2 unit) { return (a + b) * 0.5f + unit * (b - a); });
        };
        bar(lo, {hi.x, lo.y + kEdge});
        bar({lo.x, hi.y - kEdge}, hi);
        bar(lo, {lo.x + kEdge, hi.y});
        bar({hi.x - kEdge, lo.y}, hi);
    }
    im.flush();
    im.dropUnusedTexts();
}

Screenshot DesktopApp::screenshot() {
    draw();
    Screenshot shot;
    SDL_GetRendererOutputSize(impl->renderer, &shot.width, &shot.height);
    shot.rgba.resize(std::size_t(shot.width) * std::size_t(shot.height) * 4);
    // Read the whole output, letterbox included, not only the logical viewport.
    SDL_RenderSetLogicalSize(impl->renderer, 0, 0);
    SDL_RenderSetViewport(impl->renderer, nullptr);
    SDL_RenderSetScale(impl->renderer, 1, 1);
    SDL_RenderReadPixels(impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(), shot.width * 4);
    SDL_RenderSetLogicalSize(impl->renderer, int(kCanvasW), int(kCanvasH));
    SDL_RenderPresent(impl->renderer);
    return shot;
}

bool DesktopApp::saveBmp(const std::string& path) {
    Screenshot shot = screenshot();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(shot.rgba.data(), shot.width, shot.height, 32, shot.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = SDL_SaveBMP(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

glm::vec2 DesktopApp::canvasToWindow(glm::vec2 canvasPoint) const {
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(impl->renderer, canvasPoint.x, kCanvasH - canvasPoint.y, &wx, &wy);
    return {float(wx), float(wy)};
}

std::string defaultSpriteFolder() { return IRONWING_SPRITE_FOLDER; }

uint32_t DesktopApp::windowId() const { return SDL_GetWindowID(impl->window); }

std::optional<glm::vec2> DesktopApp::worldToWindow(glm::vec3 worldPoint) const {
    Camera* camera = Camera::main(world);
    if (!camera) return std::nullopt;
    camera->setScreenSize(kReferenceCanvas);
    return canvasToWindow(glm::vec2(camera->worldToScreen(worldPoint)));
}

}  // namespace iw
