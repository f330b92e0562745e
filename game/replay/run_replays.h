#pragma once
// The replays of the run being played, one per zone in the order played, as file bytes: what the
// score form sends with a run's score. A zone joins the run when it starts from the score the
// previous zone won with (the saved "TrueScore" carried on); any other start (the menu's play, a
// retry, a zone picked afresh) begins a new run.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/replay/replay_file.h"

namespace iw {

class RunReplays final : public Service {
public:
    // The world's holder, made on first use.
    static RunReplays& of(World& world);

    // Adds a closed zone replay, to this run or as the first of a new one.
    void add(const Replay& replay);
    // This run's replays, in order; each file's start "TrueScore" is the one before's final score.
    const std::vector<std::string>& files() const { return chain; }
    // The final score of the run's last replay (0 when there is none).
    int finalScore() const { return lastScore; }
    void clear();

private:
    std::vector<std::string> chain;
    int lastScore = 0;
    bool lastWon = false;
};

}  // namespace iw
