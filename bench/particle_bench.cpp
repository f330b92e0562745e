// The particles of a busy fight laid over zone One: every frame an enemy's explosion and three hit
// sparks, a large enemy's blast every half second and a boss-sized one every second, with the
// sandstorm blowing. The zone's frame with them against the same frame without (no bot flies, so
// over a long run the zone itself goes quiet: the difference is the effects' own cost), and what
// the window's painter takes to turn them all into triangles.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "content/kit/effects.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "platform/particle_painter.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

struct Fight {
    World world{WorldOptions{1, false}};
    kit::Effects fx;
    bool effects;
    long long frames = 0;

    explicit Fight(bool withEffects) : effects(withEffects) {
        world.setStore(SavedStore::inMemory());
        registerScenes(world);
        world.loadScene("SceneOne");
        world.step(kFrame);
        for (Button* b : world.findObjects<Button>())
            if (b->entity().name() == names::startButton) b->click();
        if (effects) {
            World::BuildScope scope(world);
            kit::sandstormDust(world.createEntity("storm"), {0.86f, 0.70f, 0.45f, 1});
        }
        for (int i = 0; i < 60; ++i) frame();   // two seconds: the effects at their steady number
    }
    // Spread over the view in a fixed pattern, so every run draws the same.
    glm::vec3 somewhere(int k) const {
        const long long n = frames * 7 + k * 13;
        return {-2.5f + 0.5f * float(n % 11), -4.0f + 0.8f * float(n % 10), 0};
    }
    void frame() {
        ++frames;
        if (effects) {
            world.spawn(*fx.explosion, somewhere(0));
            for (int k = 1; k <= 3; ++k) world.spawn(*fx.spark, somewhere(k));
            if (frames % 15 == 0) world.spawn(*fx.largeExplosion, somewhere(4));
            if (frames % 30 == 0) world.spawn(*fx.bigExplosion, somewhere(5));
        }
        world.step(kFrame);
    }
    int particles() const {
        int n = 0;
        for (const ParticleEmitter* p : world.findObjects<ParticleEmitter>()) n += p->particleCount();
        return n;
    }
};

// Range 0: zone One alone (the reference); 1: with the busy fight's effects.
void MissionFrame(benchmark::State& state) {
    Fight f(state.range(0) != 0);
    for (auto _ : state) f.frame();
    state.counters["particles"] = double(f.particles());
}
BENCHMARK(MissionFrame)->Arg(0)->Arg(1);

void PaintParticles(benchmark::State& state) {
    Fight f(true);
    const ParticleView view{{540.0f, 960.0f}, {192.0f, 0.0f}, {0.0f, -192.0f}};
    std::vector<SDL_Vertex> vertices;
    for (auto _ : state) {
        vertices.clear();
        benchmark::DoNotOptimize(paintParticles(f.world, view, vertices));
    }
    state.counters["particles"] = double(f.particles());
    state.counters["vertices"] = double(vertices.size());
}
BENCHMARK(PaintParticles);

}  // namespace
}  // namespace iw

BENCHMARK_MAIN();
