// The window's whole frame under SDL's software renderer, game logic included: a busy fight of
// 300 enemies (banking as they sway, one in ten spinning), 5,000 enemy bullets and 3,000 particles,
// stepped in a real World and drawn by the desktop front end. Side by side in one run:
//   Before        - the drawing the window had before the atlas: every Visual as its flat shape,
//                   round ones in 28 segments, particles as shapes too;
//   Sprites       - the window's drawing: sprites from the atlas and particles in the same batches,
//                   the upright quads copied as rectangles (the software renderer's fast path);
//   SpritesAsGeometry - the same batches each sent whole through SDL_RenderGeometry;
//   FlatFallbacks - the window's drawing with no sprite files, every Visual as its fallback shape.
// Run it on two cores with a display: `taskset -c 0,1 xvfb-run -a build/release/bench/draw_bench`.
// Without a display it says so and measures nothing.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/widgets.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "platform/desktop_app.h"
#include "platform/sprite_batch.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr glm::vec2 kHalf{2.8f, 5.0f};   // the view, world units
constexpr int kEnemies = 300;
constexpr int kBullets = 5000;
constexpr int kParticles = 3000;

// Falls at its own speed and wraps round the view. An enemy faces down the screen and banks toward
// its sway as the game's movers bank their models (about its up axis), or spins as a spinner does.
struct Mover final : Component {
    glm::vec2 velocity{0.0f};
    float sway = 0.0f;   // world units per second, side to side
    float spin = 0.0f;   // degrees per second
    float angle = 0.0f;
    void frameTick() override {
        angle += deltaTime();
        const float side = sway * std::cos(angle * 2.0f);
        glm::vec3 p = transform().position() + glm::vec3((velocity + glm::vec2(side, 0.0f)) * deltaTime(), 0.0f);
        if (p.y < -kHalf.y) p.y += 2.0f * kHalf.y;
        if (p.y > kHalf.y) p.y -= 2.0f * kHalf.y;
        if (p.x < -kHalf.x) p.x += 2.0f * kHalf.x;
        if (p.x > kHalf.x) p.x -= 2.0f * kHalf.x;
        transform().setPosition(p);
        if (spin != 0.0f)
            transform().rotate({0.0f, 0.0f, spin * deltaTime()});
        else if (sway != 0.0f)
            transform().setRotation(euler(0.0f, 35.0f * std::clamp(side / sway, -1.0f, 1.0f), 180.0f));
    }
};

// Counts the bullets that touch it, so contacts are part of the frame.
struct Hull final : Component {
    long long touched = 0;
    void onContact(Entity&) override { ++touched; }
};

// Keeps the bullet count steady: each bullet lives two seconds and another is fired as it goes.
struct Battery final : Component {
    TemplateRef bullet;
    void frameTick() override {
        for (int i = 0; i < kBullets / 60; ++i) {
            Random& r = random();
            Entity& b = spawn(*bullet, {r.range(-kHalf.x, kHalf.x), r.range(-kHalf.y, kHalf.y), 0.0f});
            destroy(b, 2.0f);
        }
    }
};

// Particles as the effects give them to the window: render data, not entities, with a generator
// of their own (drawing never touches the world's random).
struct Sparks {
    struct Spark {
        glm::vec2 p, v;
        float age, life, size;
        SDL_Color color;
    };
    std::vector<Spark> sparks;
    Random random{99};
    Sparks() {
        for (int i = 0; i < kParticles; ++i) sparks.push_back(fresh(random.range(0.0f, 1.0f)));
    }
    Spark fresh(float age) {
        const glm::vec2 at{random.range(-kHalf.x, kHalf.x), random.range(-kHalf.y, kHalf.y)};
        const Uint8 g = Uint8(random.range(90.0f, 220.0f));
        return {at, random.insideUnitCircle() * 2.0f, age, random.range(0.4f, 1.0f), random.range(0.03f, 0.09f),
                SDL_Color{255, g, 40, 220}};
    }
    void step(float dt) {
        for (Spark& s : sparks) {
            s.age += dt;
            s.p += s.v * dt;
            if (s.age >= s.life) s = fresh(0.0f);
        }
    }
};

struct SparksTick final : Component {
    Sparks* sparks = nullptr;
    void frameTick() override { sparks->step(deltaTime()); }
};

void buildFight(World& w, Sparks& sparks) {
    Entity& camera = w.createEntity("camera");
    camera.setTag("MainCamera");
    camera.transform.setPosition({0, 0, -10});
    camera.add<Camera>();
    Random& r = w.random();
    auto bullet = makeTemplate("bullet", [](Entity& e) {
        Random& rr = e.world().random();
        e.setTag("EnemyBullet");
        e.add<CircleCollider2D>(0.06f, true);
        Mover& m = e.add<Mover>();
        m.velocity = rr.insideUnitCircle() * 2.5f + glm::vec2(0.0f, -1.5f);
        kit::look(e, Visual::Shape::Circle, {1.0f, 0.2f, 0.45f, 1.0f}, glm::vec2(0.18f), 20).sprite = "shot_test";
    });
    for (int i = 0; i < kEnemies; ++i) {
        Entity& e = w.createEntity("enemy");
        e.setTag("Enemy");
        e.transform.setPosition({r.range(-kHalf.x, kHalf.x), r.range(-kHalf.y, kHalf.y), 0.0f});
        e.transform.setRotation(euler(0, 0, 180));
        e.add<CircleCollider2D>(0.3f, false);
        e.add<Hull>();
        Mover& m = e.add<Mover>();
        m.velocity = {0.0f, r.range(-1.0f, -0.3f)};
        if (i % 10 == 0)
            m.spin = r.range(-90.0f, 90.0f);   // one in ten spins
        else
            m.sway = r.range(0.3f, 1.2f);
        kit::look(e, Visual::Shape::Triangle, {0.6f, 0.64f, 0.7f, 1.0f}, glm::vec2(0.6f), 10).sprite = "enemy_test";
    }
    for (int i = 0; i < kBullets; ++i) {
        Entity& b = w.spawn(*bullet, {r.range(-kHalf.x, kHalf.x), r.range(-kHalf.y, kHalf.y), 0.0f});
        w.destroy(b, r.range(0.03f, 2.0f));
    }
    w.createEntity("battery").add<Battery>().bullet = bullet;
    w.createEntity("sparks").add<SparksTick>().sparks = &sparks;
}

// ---- the drawing the window had before: each Visual's flat shape, no textures

SDL_Color toColor(glm::vec4 c) {
    auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{ch(c.x), ch(c.y), ch(c.z), ch(c.w)};
}

struct BeforeDrawing {
    SDL_Renderer* renderer;
    std::vector<SDL_Vertex> verts;

    static std::vector<glm::vec2> outline(const std::string& shape) {
        std::vector<glm::vec2> pts;
        if (shape == "circle") {
            for (int i = 0; i < 28; ++i) {
                const float a = 2.0f * 3.14159265f * float(i) / 28.0f;
                pts.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
            }
        } else if (shape == "triangle") {
            pts = {{0.0f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
        } else {
            pts = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        }
        return pts;
    }
    void polygon(const std::vector<SDL_FPoint>& pts, SDL_Color col) {
        for (std::size_t i = 1; i + 1 < pts.size(); ++i)
            for (SDL_FPoint p : {pts[0], pts[i], pts[i + 1]}) verts.push_back({p, col, {0, 0}});
    }
    void draw(World& world, Sparks& sparks) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 14, 18, 36, 255);
        SDL_FRect all{0, 0, 1080, 1920};
        SDL_RenderFillRectF(renderer, &all);
        Camera* camera = Camera::main(world);
        camera->setScreenSize({1080, 1920});
        std::vector<Visual*> visuals = world.findObjects<Visual>();
        std::stable_sort(visuals.begin(), visuals.end(), [](Visual* a, Visual* b) { return a->layer < b->layer; });
        for (Visual* v : visuals) {
            const std::string name = v->shape == Visual::Shape::Circle ? "circle"
                                     : v->shape == Visual::Shape::Triangle ? "triangle" : "box";
            const Transform& t = v->entity().transform;
            std::vector<SDL_FPoint> pts;
            for (glm::vec2 unit : outline(name)) {
                const glm::vec3 s = camera->worldToScreen(t.transformPoint(glm::vec3(unit * v->size, 0.0f)));
                pts.push_back({s.x, 1920.0f - s.y});
            }
            polygon(pts, toColor(v->color));
        }
        for (const Sparks::Spark& s : sparks.sparks) {
            std::vector<SDL_FPoint> pts;
            for (glm::vec2 unit : outline("box")) {
                const glm::vec3 p = camera->worldToScreen(glm::vec3(s.p + unit * s.size, 0.0f));
                pts.push_back({p.x, 1920.0f - p.y});
            }
            polygon(pts, s.color);
        }
        SDL_RenderGeometry(renderer, nullptr, verts.data(), int(verts.size()), nullptr, 0);
        verts.clear();
        SDL_RenderPresent(renderer);
    }
};

// The window's particle painter for the bench: one quad per spark through the white texel.
void paintSparks(Sparks& sparks, SpriteBatch& batch, const CanvasMapping& map) {
    SpriteBatch::Flat flat = batch.flat();
    const float perUnit = map.pixelsPerUnit();
    for (const Sparks::Spark& s : sparks.sparks) {
        const SDL_FPoint c = map(glm::vec3(s.p, 0.0f));
        const float h = s.size * perUnit * 0.5f;
        const SDL_FPoint q[4] = {{c.x - h, c.y + h}, {c.x + h, c.y + h}, {c.x + h, c.y - h}, {c.x - h, c.y - h}};
        for (int i : {0, 1, 2, 0, 2, 3}) flat.vertices.push_back({q[i], s.color, flat.uv});
    }
}

enum Mode { kBefore, kSprites, kSpritesAsGeometry, kFlatFallbacks };

void BM_WindowFrame(benchmark::State& state, Mode mode) {
    World world(WorldOptions{7, false});
    world.log().setEcho(false);
    Sparks sparks;
    world.registerScene("Fight", [&](World& w) { buildFight(w, sparks); });
    DesktopOptions options;
    options.audio = false;
    options.geometryOnly = mode == kSpritesAsGeometry;
    options.spriteFolders = {mode == kFlatFallbacks ? std::string() : std::string(IRONWING_BENCH_SPRITES)};
    std::string why;
    auto app = DesktopApp::open(world, options, why);
    if (!app) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    BeforeDrawing before{SDL_GetRenderer(SDL_GetWindowFromID(app->windowId())), {}};
    if (mode == kBefore)
        world.render = [&](World& w) { before.draw(w, sparks); };
    else
        app->addPainter(30, [&](SpriteBatch& batch, const CanvasMapping& map) { paintSparks(sparks, batch, map); });
    world.loadScene("Fight");
    for (int i = 0; i < 30; ++i) app->frame(kFrame);   // the steady state: bullets fired and expiring
    for (auto _ : state) app->frame(kFrame);
    state.counters["entities"] = double(world.entityCount());
    if (mode != kBefore) state.counters["draw_calls"] = double(app->lastDrawCalls());
    world.render = nullptr;
}
BENCHMARK_CAPTURE(BM_WindowFrame, Before, kBefore)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_WindowFrame, Sprites, kSprites)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_WindowFrame, SpritesAsGeometry, kSpritesAsGeometry)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_WindowFrame, FlatFallbacks, kFlatFallbacks)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace iw

int main(int argc, char** argv) {
    ::setenv("SDL_RENDER_DRIVER", "software", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // No display: nothing to measure, and no failure either.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !SDL_GetCurrentVideoDriver() ||
        std::string(SDL_GetCurrentVideoDriver()) == "offscreen" || std::string(SDL_GetCurrentVideoDriver()) == "dummy") {
        std::printf("draw_bench: no display (%s); run it under xvfb-run -a\n", SDL_GetError());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
