#include "platform/desktop_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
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
#include "game/replay/input_feed.h"
#include "platform/sdl_audio.h"

namespace iw {
namespace {

constexpr float kCanvasW = kReferenceCanvas.x;
constexpr float kCanvasH = kReferenceCanvas.y;
constexpr float kPi = 3.14159265358979f;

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

Key mapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_a: return Key::A;
        case SDLK_b: return Key::B;
        case SDLK_d: return Key::D;
        case SDLK_s: return Key::S;
        case SDLK_w: return Key::W;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F11: return Key::F11;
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
    std::vector<SDL_Vertex> verts;

    ~Impl() {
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

    void triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color col) {
        verts.push_back({a, col, {0, 0}});
        verts.push_back({b, col, {0, 0}});
        verts.push_back({c, col, {0, 0}});
    }
    void flush() {
        if (!verts.empty()) SDL_RenderGeometry(renderer, nullptr, verts.data(), int(verts.size()), nullptr, 0);
        verts.clear();
    }
    // A convex polygon as a fan.
    void polygon(const std::vector<SDL_FPoint>& pts, SDL_Color col) {
        for (std::size_t i = 1; i + 1 < pts.size(); ++i) triangle(pts[0], pts[i], pts[i + 1], col);
    }

    // Outline points of a shape in its own unit box (-0.5..0.5), y up.
    static std::vector<glm::vec2> outline(const std::string& shape) {
        std::vector<glm::vec2> pts;
        if (shape == "circle" || shape == "ring") {
            for (int i = 0; i < 28; ++i) {
                const float a = 2.0f * kPi * float(i) / 28.0f;
                pts.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
            }
        } else if (shape == "triangle") {
            pts = {{0.0f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
        } else if (shape == "diamond") {
            pts = {{0.0f, 0.5f}, {-0.5f, 0.0f}, {0.0f, -0.5f}, {0.5f, 0.0f}};
        } else {
            pts = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        }
        return pts;
    }

    // Draws a shape given the map from its unit box to canvas points.
    template <class Map>
    void shape(const std::string& name, SDL_Color col, Map&& map) {
        if (name == "heart") {
            // Two lobes and a point.
            std::vector<SDL_FPoint> left, right;
            for (int i = 0; i <= 16; ++i) {
                const float a = kPi * float(i) / 16.0f;
                left.push_back(flip(map({-0.25f + 0.25f * std::cos(a), 0.22f + 0.25f * std::sin(a)})));
                right.push_back(flip(map({0.25f + 0.25f * std::cos(a), 0.22f + 0.25f * std::sin(a)})));
            }
            polygon(left, col);
            polygon(right, col);
            polygon({flip(map({-0.5f, 0.22f})), flip(map({0.0f, -0.5f})), flip(map({0.5f, 0.22f})),
                     flip(map({0.0f, 0.3f}))},
                    col);
            return;
        }
        std::vector<SDL_FPoint> pts;
        for (glm::vec2 p : outline(name)) pts.push_back(flip(map(p)));
        if (name == "ring") {
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const glm::vec2 p = outline(name)[i], q = outline(name)[(i + 1) % pts.size()];
                const SDL_FPoint a = pts[i], b = pts[(i + 1) % pts.size()];
                const SDL_FPoint c = flip(map(q * 0.7f)), d = flip(map(p * 0.7f));
                triangle(a, b, c, col);
                triangle(a, c, d, col);
            }
            return;
        }
        polygon(pts, col);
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
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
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

void DesktopApp::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(impl->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
                    toggleFullscreen();
                    break;
                }
                const Key k = mapKey(e.key.keysym.sym);
                if (k == Key::Count) break;
                feed.keyDown(k);
                if (k == Key::Escape) feed.togglePause();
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
            default: break;
        }
    }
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
    if (Camera* camera = Camera::main(world)) camera->setScreenSize(kReferenceCanvas);
    world.step(elapsed);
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

void DesktopApp::draw() {
    Impl& im = *impl;
    SDL_SetRenderDrawColor(im.renderer, 0, 0, 0, 255);
    SDL_RenderClear(im.renderer);
    SDL_SetRenderDrawColor(im.renderer, 14, 18, 36, 255);
    SDL_FRect all{0, 0, kCanvasW, kCanvasH};
    SDL_RenderFillRectF(im.renderer, &all);

    // The battlefield: every live Visual, by layer, then in creation order.
    if (Camera* camera = Camera::main(world)) {
        camera->setScreenSize(kReferenceCanvas);
        std::vector<Visual*> visuals = world.findObjects<Visual>();
        std::stable_sort(visuals.begin(), visuals.end(), [](Visual* a, Visual* b) { return a->layer < b->layer; });
        for (Visual* v : visuals) {
            if (v->color.w <= 0.0f) continue;
            std::string shapeName;
            glm::vec4 color = v->color;
            switch (v->shape) {
                case Visual::Shape::Circle: shapeName = "circle"; break;
                case Visual::Shape::Box: shapeName = "box"; break;
                case Visual::Shape::Triangle: shapeName = "triangle"; break;
                case Visual::Shape::Sprite: {
                    const SpriteLook look = parseSprite(v->sprite);
                    shapeName = look.shape;
                    color *= look.tint;
                    break;
                }
            }
            const Transform& t = v->entity().transform;
            im.shape(shapeName, toColor(color), [&](glm::vec2 unit) {
                const glm::vec3 p = t.transformPoint(glm::vec3(unit * v->size, 0.0f));
                return glm::vec2(camera->worldToScreen(p));
            });
        }
        im.flush();
    }

    // The UI in stacking order; a panel's backdrop hides the UI beneath it.
    const std::vector<Widget*> widgets = widgetsToDraw(world);
    for (Widget* w : widgets) {
        const RectPlacement& r = w->rect;
        const glm::vec2 c = r.centre();
        const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
        const bool disabled = onDisabledButton(*w);
        if (auto* image = dynamic_cast<Image*>(w)) {
            const SpriteLook look = parseSprite(image->sprite);
            const glm::vec4 color = disabled ? greyed(image->color * look.tint) : image->color * look.tint;
            if (color.w <= 0.0f) continue;
            const float fill = image->fillAmount();
            if (fill <= 0.0f) continue;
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

uint32_t DesktopApp::windowId() const { return SDL_GetWindowID(impl->window); }

std::optional<glm::vec2> DesktopApp::worldToWindow(glm::vec3 worldPoint) const {
    Camera* camera = Camera::main(world);
    if (!camera) return std::nullopt;
    camera->setScreenSize(kReferenceCanvas);
    return canvasToWindow(glm::vec2(camera->worldToScreen(worldPoint)));
}

}  // namespace iw
