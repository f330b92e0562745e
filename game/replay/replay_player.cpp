/*
 * Puts a world into the state a replay starts from, then feeds it the recorded input and compares
 * what comes out. Each frame goes in a fixed order: the events due, the world's step, then the
 * endFrame hook, which counts the frame and takes the hashes. The counters played and nextEvent
 * only move forward, and end runs once, judging the final results only if no checkpoint has
 * differed.
 */
#include "game/replay/replay_player.h"

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "game/replay/input_feed.h"
#include "game/replay/replay_state.h"
#include "game/replay/saved_bindings.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

std::string hex(std::uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

}  // namespace

ReplayPlayer& ReplayPlayer::install(World& world, Replay replay) {
    return world.provide(std::make_unique<ReplayPlayer>(world, std::move(replay)));
}

ReplayPlayer::ReplayPlayer(World& world, Replay replay) : world(world), file(std::move(replay)) {
    for (const auto& [key, value] : file.saved)
        if (!saved_bindings::isBinding(key)) world.store().setInt(key, value);
    saved_bindings::restore(world.store(), file.saved);
    world.random().seed(file.seed);
    world.restoreClock({file.clockTime, file.clockFrame, file.timeScale});
    // Loaded last, so whatever the scene reads or draws while it is built comes from the replay's
    // values, seed and clock.
    world.loadScene(file.scene);
}

// Stops at the first event of a later frame, so it relies on the events being in frame order.
void ReplayPlayer::feedUpTo(std::uint32_t frame) {
    InputFeed& feed = InputFeed::of(world);
    while (nextEvent < file.events.size() && file.events[nextEvent].frame <= frame) feed.apply(file.events[nextEvent++]);
}

void ReplayPlayer::beforeFrame() {
    if (!ended && played < file.frames) feedUpTo(played + 1);
}

void ReplayPlayer::afterFrame() {
    if (!ended && played >= file.frames) end();
}

void ReplayPlayer::step() {
    if (ended) return;
    if (played < file.frames) {
        beforeFrame();
        world.step(file.frameTime);
    }
    // Reached even when no frame was left to play, so a replay of zero frames ends on its first
    // step.
    afterFrame();
}

void ReplayPlayer::endFrame() {
    if (ended || played >= file.frames) return;
    ++played;
    const bool checkpoint = played % kReplayHashEvery == 0;
    // The last frame is hashed even between checkpoints, because end compares lastHash and
    // lastOutcome with the file's.
    if (!checkpoint && played != file.frames) return;
    lastHash = replayStateHash(world);
    lastOutcome = replayOutcome(world);
    if (checkpoint) {
        // With a checkpoint every 300 frames, frame 600 reads entry 600 / 300 - 1 = 1, the second
        // hash.
        const std::uint64_t want = file.hashes[played / kReplayHashEvery - 1];
        if (lastHash != want) {
            differ(played, "state hash " + hex(lastHash) + ", the replay has " + hex(want));
            return;
        }
        if (!diverged) lastAgreed = played;
    }
}

void ReplayPlayer::differ(std::uint32_t frame, std::string what) {
    if (!diverged) diverged = Divergence{frame, lastAgreed, std::move(what)};
}

void ReplayPlayer::end() {
    feedUpTo(file.frames + 1);
    ended = true;
    score = world.store().getInt(keys::TrueScore);
    if (diverged) return;
    if (lastHash != file.finalHash)
        differ(file.frames, "final state hash " + hex(lastHash) + ", the replay has " + hex(file.finalHash));
    else if (lastOutcome != file.outcome)
        differ(file.frames, std::string("outcome ") + replayOutcomeName(lastOutcome) + ", the replay has " +
                                replayOutcomeName(file.outcome));
    else if (score != file.finalScore)
        differ(file.frames, "final score " + std::to_string(score) + ", the replay has " +
                                std::to_string(file.finalScore));
}

}  // namespace iw
