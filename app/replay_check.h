#pragma once
// Checking replays against this build of the game: its identity for a scene, and the headless
// re-simulation of a replay (or of a run's chain of them) within limits of frames and seconds.
// Shared by `ironwing --verify` and `ironwing-replay-check`; no window, audio or network here.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/replay/replay_file.h"

namespace iw {

class World;

// The identity written into replays of `scene`: the game's version, the revision of how a replay
// plays, and a fingerprint of what the scene builds (every entity's name, tag, pose and component
// kinds). A replay from a build whose scene differs is refused before it is played.
std::string replayBuildIdentity(const std::string& scene);

// Reads a file with this game's keys.
ReplayRead readReplay(const std::filesystem::path& path);

struct ReplayLimits {
    long long maxFrames = 40000;   // of any one replay: about 22 minutes of game at 30 frames a second
    double maxSeconds = 120;       // of wall time for all the replays checked together
};

struct ReplayCheck {
    enum class Result { Verified, Damaged, Diverged, Capped };
    Result result = Result::Damaged;
    std::string message;            // one line: what was found
    std::uint32_t frame = 0;        // Diverged: the first frame that differs
    std::int32_t finalScore = 0;    // Verified: the saved "TrueScore" at the end
};
// 0 verified, 2 damaged or of another build, 3 diverged, 4 stopped by a limit.
int exitCode(ReplayCheck::Result result);

// Plays `replay` headless and checks every hash and the end. `deadline` bounds the wall time.
ReplayCheck checkReplay(const Replay& replay, const ReplayLimits& limits,
                        std::chrono::steady_clock::time_point deadline, bool logWarnings = false);

// A run's replays in order (one per zone): each must verify, and each one's saved "TrueScore" at
// its start must be the previous one's final score (Diverged when not). `report` hears one line per
// verified file. On success finalScore is the last file's final score.
ReplayCheck checkReplayChain(const std::vector<std::filesystem::path>& files, const ReplayLimits& limits,
                             const std::function<void(const std::string&)>& report = {});
// The same for replays held as bytes (RunReplays), named "zone 1", "zone 2", ... in messages.
ReplayCheck checkReplayChain(const std::vector<std::string>& files, const ReplayLimits& limits);

// A fresh world for `replay` with its scenes registered, or none with the reason in `why` (an
// unknown scene, another build). The ReplayPlayer is installed on it and the scene loaded.
std::unique_ptr<World> replayWorld(const Replay& replay, std::string& why, bool logWarnings);

}  // namespace iw
