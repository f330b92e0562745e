// The whole frame against physics alone, on the bullets-and-enemies scene: 300 enemies and N bullets
// in a 6x12 play area, every entity with a frame tick, bullets spawned and removed continuously.
// Also the cost per entity at constant density, and the resident memory of 20,000 entities.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <vector>
#include <unistd.h>

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace iw {
namespace {

constexpr float kFrame = 0.02f;   // one physics step per frame, so the two sides do the same steps

// Moves its entity in a straight line and wraps it inside the play area.
struct Drift final : Component {
    glm::vec2 velocity{0};
    glm::vec2 half{3, 6};
    void frameTick() override {
        glm::vec3 p = transform().position() + glm::vec3(velocity * deltaTime(), 0);
        if (p.x < -half.x) p.x += 2 * half.x;
        if (p.x > half.x) p.x -= 2 * half.x;
        if (p.y < -half.y) p.y += 2 * half.y;
        if (p.y > half.y) p.y -= 2 * half.y;
        transform().setPosition(p);
    }
};

// Counts the shots that reach it.
struct Target final : Component {
    long long hits = 0;
    void onContact(Entity& other) override {
        if (other.compareTag("PlayerBullet")) ++hits;
    }
};

// Keeps the bullet count steady: each bullet lives two seconds and is replaced as it goes.
struct Gun final : Component {
    TemplateRef bullet;
    int perFrame = 0;
    glm::vec2 half{3, 6};
    void frameTick() override {
        for (int i = 0; i < perFrame; ++i) {
            Entity& b = spawn(*bullet, {random().range(-half.x, half.x), random().range(-half.y, half.y), 0});
            destroy(b, 2.0f);
        }
    }
};

struct Scene {
    World world{WorldOptions{7, false}};
    Scene(int enemies, int bullets, glm::vec2 half) {
        auto bulletTemplate = makeTemplate("bullet", [half](Entity& e) {
            Random& r = e.world().random();
            e.setTag("PlayerBullet");
            e.add<CircleCollider2D>(r.range(0.03f, 0.08f), true);
            auto& d = e.add<Drift>();
            const float speed = r.range(3.0f, 10.0f);
            d.velocity = glm::normalize(r.insideUnitCircle() + glm::vec2(1e-3f, 0)) * speed;
            d.half = half;
        });
        World::BuildScope build(world);
        Random& r = world.random();
        for (int i = 0; i < enemies; ++i) {
            Entity& e = world.createEntity("enemy");
            e.setTag("Enemy");
            e.transform.setPosition({r.range(-half.x, half.x), r.range(-half.y, half.y), 0});
            e.add<CircleCollider2D>(r.range(0.2f, 0.4f), false);
            e.add<Target>();
            auto& d = e.add<Drift>();
            d.velocity = r.insideUnitCircle() * 0.5f;
            d.half = half;
        }
        // Start with the steady-state count; every bullet lives 2 s (100 frames).
        for (int i = 0; i < bullets; ++i) {
            Entity& b = world.spawn(*bulletTemplate, {r.range(-half.x, half.x), r.range(-half.y, half.y), 0});
            world.destroy(b, r.range(0.02f, 2.0f));
        }
        auto& gun = world.createEntity("gun").add<Gun>();
        gun.bullet = bulletTemplate;
        gun.perFrame = bullets / 100;
        gun.half = half;
    }
    void step() { world.step(kFrame); }
};

// Steps a scene (or physics alone) into its steady state.
template <class Side>
void warmUp(Side& side) {
    for (int i = 0; i < 120; ++i) side.step();
}

// The scene of n entities at the density of the 3,000-bullet scene (about 46 entities per square
// unit), one in 11 an enemy, in the same 1:2 shape.
std::unique_ptr<Scene> sceneAtDensity(int n) {
    const float area = float(n) / (3300.0f / 72.0f);
    const float halfY = std::sqrt(area * 2.0f) / 2.0f, halfX = halfY / 2.0f;
    const int enemies = n / 11;
    return std::make_unique<Scene>(enemies, n - enemies, glm::vec2{halfX, halfY});
}

void BM_FullFrame(benchmark::State& state) {
    Scene scene(300, int(state.range(0)), {3, 6});
    warmUp(scene);
    for (auto _ : state) scene.step();
    state.counters["entities"] = scene.world.entityCount();
}
BENCHMARK(BM_FullFrame)->Arg(1000)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond);

// The same colliders posed and stepped in the physics module alone, as the physics phase does.
struct PhysicsOnly {
    PhysicsWorld sim;
    struct Mover {
        ColliderId id;
        glm::vec2 p, v;
    };
    std::vector<Mover> movers;
    explicit PhysicsOnly(int bullets) {
        Random r(7);
        for (int i = 0; i < 300 + bullets; ++i) {
            const bool enemy = i < 300;
            ColliderDef def;
            def.radius = enemy ? r.range(0.2f, 0.4f) : r.range(0.03f, 0.08f);
            def.trigger = !enemy;
            def.userKey = std::uint64_t(i + 1);
            def.tags = enemy ? 2u : 1u;
            def.listensTo = enemy ? 1u : 0u;   // enemies react to bullets; bullets react to nothing
            glm::vec2 p{r.range(-3.0f, 3.0f), r.range(-6.0f, 6.0f)};
            def.pose = {p, 0};
            const glm::vec2 v = enemy ? r.insideUnitCircle() * 0.5f : r.insideUnitCircle() * 6.0f;
            movers.push_back({sim.addCollider(def), p, v});
        }
    }
    void step() {
        for (Mover& m : movers) {
            m.p += m.v * kFrame;
            if (m.p.x < -3) m.p.x += 6;
            if (m.p.x > 3) m.p.x -= 6;
            if (m.p.y < -6) m.p.y += 12;
            if (m.p.y > 6) m.p.y -= 12;
            sim.setColliderPose(m.id, m.p, 0);
        }
        sim.step(kFrame);
        benchmark::DoNotOptimize(sim.events().size());
    }
};

void BM_PhysicsAlone(benchmark::State& state) {
    PhysicsOnly physics(int(state.range(0)));
    for (auto _ : state) physics.step();
}
BENCHMARK(BM_PhysicsAlone)->Arg(1000)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond);

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Cost per entity at constant density.
void BM_FramePerEntity(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::unique_ptr<Scene> scene = sceneAtDensity(n);
    warmUp(*scene);
    for (auto _ : state) scene->step();
    state.counters["time_per_entity"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The whole process with this scene live (the 20,000-entity one must stay under 64 MiB).
    state.counters["resident_MiB"] = double(residentBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FramePerEntity)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Resident memory of the process with 20,000 live entities, after 200 frames of churn.
void BM_Memory20k(benchmark::State& state) {
    const long before = residentBytes();
    for (auto _ : state) {
        Scene scene(1800, 18200, {10.5f, 21.0f});
        for (int i = 0; i < 200; ++i) scene.step();
        state.counters["resident_MiB"] = double(residentBytes()) / (1024.0 * 1024.0);
        state.counters["scene_MiB"] = double(residentBytes() - before) / (1024.0 * 1024.0);
        state.counters["entities"] = scene.world.entityCount();
    }
}
BENCHMARK(BM_Memory20k)->Iterations(1)->Unit(benchmark::kMillisecond);

// Two workloads stepped in turns, so both meet the same machine: on a shared machine the separate
// benchmarks above can run minutes apart under different loads. Each turn first steps a few frames
// untimed, so neither side is timed while the other's data fills the cache. Gives each side's mean
// time per timed frame, which counts the frames that also compact the world.
template <class A, class B>
void inTurns(benchmark::State& state, A& a, B& b, double& meanA, double& meanB) {
    constexpr int kUntimed = 5, kTimed = 10;
    using Clock = std::chrono::steady_clock;
    auto turn = [&](auto& side) {
        for (int i = 0; i < kUntimed; ++i) side.step();
        const auto t0 = Clock::now();
        for (int i = 0; i < kTimed; ++i) side.step();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kTimed;
    };
    double sumA = 0, sumB = 0;
    int turns = 0;
    for (auto _ : state) {
        sumA += turn(a);
        sumB += turn(b);
        ++turns;
    }
    meanA = sumA / turns;
    meanB = sumB / turns;
}

// The full frame against physics alone, side by side: the same ratio as BM_FullFrame/N over
// BM_PhysicsAlone/N, measured in one stretch of time.
void BM_FrameAgainstPhysics(benchmark::State& state) {
    const int bullets = int(state.range(0));
    Scene full(300, bullets, {3, 6});
    PhysicsOnly physics(bullets);
    warmUp(full);
    warmUp(physics);
    double fullMs = 0, physicsMs = 0;
    inTurns(state, full, physics, fullMs, physicsMs);
    state.counters["full_ms"] = fullMs;
    state.counters["physics_ms"] = physicsMs;
    state.counters["ratio"] = fullMs / physicsMs;
}
BENCHMARK(BM_FrameAgainstPhysics)->Arg(1000)->Arg(3000)->Arg(6000)->Iterations(200)->Unit(benchmark::kMillisecond);

// The cost per entity at 20,000 against 1,000 (BM_FramePerEntity's scenes), side by side.
void BM_PerEntityAgainstSmall(benchmark::State& state) {
    const int large = int(state.range(0));
    const std::unique_ptr<Scene> small = sceneAtDensity(1000), big = sceneAtDensity(large);
    warmUp(*small);
    warmUp(*big);
    double smallMs = 0, bigMs = 0;
    inTurns(state, *small, *big, smallMs, bigMs);
    state.counters["small_ms"] = smallMs;
    state.counters["big_ms"] = bigMs;
    state.counters["ratio"] = (bigMs / large) / (smallMs / 1000);
}
BENCHMARK(BM_PerEntityAgainstSmall)->Arg(20000)->Iterations(150)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace iw

BENCHMARK_MAIN();
