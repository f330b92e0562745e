/*
 * Gathers the encoded replays of one run, dropping the earlier ones when a new replay does not
 * follow on from a win.
 */
#include "game/replay/run_replays.h"

#include "game/services/saved_keys.h"

namespace iw {

RunReplays& RunReplays::of(World& world) {
    if (auto* held = world.service<RunReplays>()) return *held;
    return world.provide(std::make_unique<RunReplays>());
}

void RunReplays::add(const Replay& replay) {
    // After a win at 1200, only a replay that starts from 1200 continues the run.
    const bool continues = !chain.empty() && lastWon && replay.savedAt(keys::TrueScore) == lastScore;
    if (!continues) clear();
    chain.push_back(encodeReplay(replay));
    lastScore = replay.finalScore;
    lastWon = replay.outcome == ReplayOutcome::Victory;
}

void RunReplays::clear() {
    chain.clear();
    lastScore = 0;
    lastWon = false;
}

}  // namespace iw
