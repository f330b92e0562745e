// ironwing-replay-check: re-simulates a run's replays in order (one per zone) and prints the final
// score. Its exit codes and its last line are what the leaderboard service reads:
//   0  every replay verified and the chain holds; the last stdout line is "score <N>"
//   2  a file is damaged, truncated, empty, of another format version or of another build
//   3  a replay diverges, or a replay's starting "TrueScore" is not the previous one's final score
//   4  a limit (--max-frames, --max-seconds) stopped the check

#include <filesystem>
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

    const std::vector<std::filesystem::path> paths(files.begin(), files.end());
    const iw::ReplayCheck check =
        iw::checkReplayChain(paths, limits, [](const std::string& line) { std::cout << line << "\n"; });
    if (check.result != iw::ReplayCheck::Result::Verified) {
        std::cerr << "ironwing-replay-check: " << check.message << "\n";
        return iw::exitCode(check.result);
    }
    std::cout << "score " << check.finalScore << "\n";
    return 0;
}
