// ironwing-replay-check: re-simulates a run's replays in order (one per zone) and prints the final
// score. Its exit codes and its last line are what the leaderboard service reads:
//   0  every replay verified and the chain holds; the last stdout line is "score <N>"
//   2  a file is damaged, truncated, empty, of another format version or of another build
//   3  a replay diverges, or a replay's starting "TrueScore" is not the previous one's final score
//   4  a limit (--max-frames, --max-seconds) stopped the check

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/replay_check.h"

int main(int argc, char** argv) {
    iw::ReplayLimits limits;
    std::vector<std::string> files;
    CLI::App cli{"ironwing-replay-check: plays a run's replays headless, in order, and checks every state hash.\n"
                 "Each file's saved TrueScore at its start must be the previous file's final score.\n"
                 "Exit codes: 0 verified (last line \"score <N>\"), 2 damaged or another build, 3 divergence or a\n"
                 "broken chain, 4 stopped by a limit."};
    cli.add_option("--max-frames", limits.maxFrames, "The most frames any one replay may run")
        ->default_val(limits.maxFrames)
        ->check(CLI::Range(1LL, 1LL << 40));
    cli.add_option("--max-seconds", limits.maxSeconds, "The most wall-clock seconds for all the replays together")
        ->default_val(limits.maxSeconds)
        ->check(CLI::Range(0.0, 1e9));
    cli.add_option("FILE", files, "Replay files, in the order played")->required();
    CLI11_PARSE(cli, argc, argv);

    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(limits.maxSeconds));
    std::int32_t score = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const iw::ReplayRead read = iw::readReplay(files[i]);
        if (!read.replay) {
            std::cerr << "ironwing-replay-check: " << read.error << "\n";
            return 2;
        }
        const iw::Replay& replay = *read.replay;
        if (i > 0 && replay.savedAt("TrueScore") != score) {
            std::cerr << "ironwing-replay-check: " << files[i] << ": starts from a TrueScore of "
                      << replay.savedAt("TrueScore") << ", but " << files[i - 1] << " ended on " << score << "\n";
            return 3;
        }
        const iw::ReplayCheck check = iw::checkReplay(replay, limits, deadline);
        if (check.result != iw::ReplayCheck::Result::Verified) {
            std::cerr << "ironwing-replay-check: " << files[i] << ": " << check.message << "\n";
            return iw::exitCode(check.result);
        }
        std::cout << files[i] << ": " << check.message << "\n";
        score = check.finalScore;
    }
    std::cout << "score " << score << "\n";
    return 0;
}
