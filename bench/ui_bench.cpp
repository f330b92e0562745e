// The UI's stacking on the busiest real screen, zone One under way: what the front end draws each
// frame (widgetsToDraw), what a press hits (buttonAt) and where the keyboard and pad focus is drawn
// (UiFocus::outline), against the mission's whole frame.

#include <benchmark/benchmark.h>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_focus.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Zone One behind its start panel (range 0), or a second into the flight (range 1).
struct ZoneOne {
    World world{WorldOptions{1, false}};
    explicit ZoneOne(bool started) {
        world.setStore(SavedStore::inMemory());
        registerScenes(world);
        world.loadScene("SceneOne");
        world.step(kFrame);
        if (!started) return;
        for (Button* b : world.findObjects<Button>())
            if (b->entity().name() == names::startButton) b->click();
        for (int i = 0; i < 30; ++i) world.step(kFrame);
    }
};

void WidgetsToDraw(benchmark::State& state) {
    ZoneOne z(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(widgetsToDraw(z.world).size());
    state.counters["widgets"] = double(widgetsInDrawOrder(z.world).size());
}
BENCHMARK(WidgetsToDraw)->Arg(0)->Arg(1);

void ButtonAtAPress(benchmark::State& state) {
    ZoneOne z(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(buttonAt(z.world, {960, 130}));
}
BENCHMARK(ButtonAtAPress)->Arg(0)->Arg(1);

// Asked by the front end every frame it draws: over the start panel it hit-tests the panel's
// buttons; in flight a mission focuses nothing, and only finds that no panel is up.
void FocusOutline(benchmark::State& state) {
    ZoneOne z(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(UiFocus::of(z.world).outline());
    state.counters["targets"] = double(UiFocus::of(z.world).targets().size());
}
BENCHMARK(FocusOutline)->Arg(0)->Arg(1);

// The reference: one whole headless frame of the same mission.
void MissionFrame(benchmark::State& state) {
    ZoneOne z(true);
    for (auto _ : state) z.world.step(kFrame);
}
BENCHMARK(MissionFrame);

}  // namespace
}  // namespace iw

BENCHMARK_MAIN();
