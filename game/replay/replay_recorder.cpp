#include "game/replay/replay_recorder.h"

#include <memory>

#include "game/replay/input_feed.h"
#include "game/replay/replay_state.h"
#include "game/replay/saved_bindings.h"
#include "game/services/saved_keys.h"

namespace iw {

ReplayRecorder& ReplayRecorder::install(World& world, Settings settings) {
    return world.provide(std::make_unique<ReplayRecorder>(world, std::move(settings)));
}

ReplayRecorder::ReplayRecorder(World& world, Settings settings) : world(world), settings(std::move(settings)) {
    InputFeed::of(world).listener = [this](const ReplayEvent& e) { heard(e); };
}

void ReplayRecorder::sceneLoading(const std::string& name) {
    close();
    if (settings.records && !settings.records(name)) return;
    // Afresh on the seed, before anything of the scene draws a number.
    world.random().seed(settings.seed);
    Replay r;
    r.build = settings.identity ? settings.identity(name) : std::string();
    r.scene = name;
    r.seed = settings.seed;
    r.frameTime = settings.frameTime;
    r.controlScheme = world.store().getInt(keys::ControlNumber);
    const World::ClockState clock = world.clockState();
    r.clockTime = clock.time;
    r.clockFrame = clock.frame;
    r.timeScale = clock.timeScale;
    // The bindings first, so the cap on saved values never drops them.
    r.saved = saved_bindings::asIntegers(world.store());
    for (auto& value : world.store().integers()) r.saved.push_back(std::move(value));
    if (r.saved.size() > replay_caps::kSavedValues) r.saved.resize(replay_caps::kSavedValues);
    startFrame = clock.frame;
    eventsThisFrame = 0;
    eventsFrame = 0;
    lastHash = 0;   // what a replay of no frames ends on
    hashedFrame = 0;
    lastOutcome = ReplayOutcome::Unfinished;
    current = std::move(r);
}

void ReplayRecorder::heard(const ReplayEvent& event) {
    if (!current) return;
    // The state the last frame left, before this input changes it.
    hashNow();
    ReplayEvent e = event;
    e.frame = std::uint32_t(world.frameCount() + 1 - startFrame);
    if (e.frame != eventsFrame) {
        eventsFrame = e.frame;
        eventsThisFrame = 0;
    }
    // A move after a move before the same frame only leaves the pointer where the last one put it.
    if (e.type == ReplayEventType::PointerMove && eventsThisFrame > 0 &&
        current->events.back().type == ReplayEventType::PointerMove) {
        current->events.back() = e;
        return;
    }
    if (++eventsThisFrame > replay_caps::kEventsPerFrame || current->events.size() >= replay_caps::kEvents) {
        world.log().warning("Replay: more input than a replay holds; the recording of " + current->scene +
                            " stops here");
        current.reset();
        return;
    }
    current->events.push_back(std::move(e));
}

void ReplayRecorder::endFrame() {
    if (!current) return;
    const long long frames = world.frameCount() - startFrame;
    if (frames > replay_caps::kFrames) {
        world.log().warning("Replay: " + current->scene + " ran past the frames a replay holds; recording stops");
        close();
        return;
    }
    current->frames = std::uint32_t(frames);
    lastOutcome = replayOutcome(world);
    // The hash of a frame is taken when it is needed: at a checkpoint, before a switch that takes
    // the scene away, or when input or the end comes (see hashNow).
    if (frames % kReplayHashEvery == 0 || world.switchPending()) hashNow();
    if (frames % kReplayHashEvery == 0) current->hashes.push_back(lastHash);
}

void ReplayRecorder::hashNow() {
    if (!current || hashedFrame == current->frames) return;
    lastHash = replayStateHash(world);
    hashedFrame = current->frames;
}

void ReplayRecorder::finish() {
    hashNow();
    close();
}

Replay ReplayRecorder::closed(Replay r) const {
    // Input that came after the last frame stays only when it is the last frame's own tail.
    while (!r.events.empty() && r.events.back().frame > r.frames + 1) r.events.pop_back();
    r.outcome = lastOutcome;
    r.finalScore = world.store().getInt(keys::TrueScore);
    r.finalHash = lastHash;
    return r;
}

std::optional<Replay> ReplayRecorder::sofar() {
    if (!current) return std::nullopt;
    hashNow();
    return closed(*current);
}

void ReplayRecorder::close() {
    if (!current) return;
    Replay r = closed(std::move(*current));
    current.reset();
    done.push_back(std::move(r));
    if (onClosed) onClosed(done.back());
}

}  // namespace iw
