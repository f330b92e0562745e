// Whole headless missions as `ironwing --headless` plays them: the autoplay bot flies each mission
// scene of the zone table from its start panel to its outcome on a fixed seed, and the benchmark
// reports game seconds played per wall second (frames at 1/30 s of game time each).

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/store/saved_store.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr long long kFrameCap = 9000;   // the headless runner's default cap
constexpr unsigned long long kSeed = 1;

struct Played {
    long long frames = 0;
    AutoplayBot::Outcome outcome = AutoplayBot::Outcome::Running;
};

// One mission from its loading to the bot's outcome, as the headless runner plays it.
Played playMission(const std::string& scene) {
    World world(WorldOptions{kSeed, false});
    world.setStore(SavedStore::inMemory());
    registerScenes(world);
    HeadlessRunner runner(world, kFrame);
    runner.load(scene);
    AutoplayBot bot(world);
    runner.beforeFrame = [&bot](World&, long long frame) { bot.beforeFrame(frame); };
    while (runner.framesRun() < kFrameCap && !bot.finished()) runner.run(1);
    return {runner.framesRun(), bot.outcome()};
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_Mission(benchmark::State& state, const std::string& scene) {
    Played last;
    long long frames = 0;
    const double cpuBegin = threadSeconds();
    for (auto _ : state) {
        last = playMission(scene);
        frames += last.frames;
    }
    const double gameSeconds = double(frames) * kFrame;
    // Game seconds per wall second (the benchmark's real-time clock); per processor second too, as a
    // shared machine stretches wall time with other work.
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s_per_cpu_s"] = gameSeconds / (threadSeconds() - cpuBegin);
    state.counters["frames"] = double(last.frames);
    state.counters["won"] = last.outcome == AutoplayBot::Outcome::Victory ? 1 : 0;
}

// One benchmark per mission scene of the zone table, named after the scene (BM_Mission/SceneOne, ...).
const bool registered = [] {
    for (const std::string& scene : missionScenes())
        benchmark::RegisterBenchmark(("BM_Mission/" + scene).c_str(), BM_Mission, scene)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

}  // namespace
}  // namespace iw

BENCHMARK_MAIN();
