#pragma once
// Checks the replays an upload carries by running the replay checker on them, in a fixed pool of
// worker threads with a queue of bounded length: the upload is answered at once, the check comes
// after. The checker runs as a child process without a shell, under a memory and CPU limit, and is
// killed when it outlives its wall-clock limit; the replays wait for it as files in a private
// directory of the service's own, removed once checked.
//
// The checker's contract: `CHECKER --max-frames N --max-seconds S FILE...`, the last line it
// prints is `score <N>`; it exits 0 when every replay verifies and they chain, 3 on a divergence,
// 2 on a damaged file, 4 when a cap stopped it.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace iw::server {

struct ReplayCheckLimits {
    std::string checker;             // the checker's path
    int workers = 2;                 // checks run at once
    int queue = 64;                  // checks waiting beyond those; more are turned away
    long maxFrames = 100'000;        // frames the checker may simulate
    double maxSeconds = 60;          // CPU seconds it may take (the checker's own cap, and RLIMIT_CPU)
    double wallSeconds = 120;        // it is killed when still running after this long
    std::size_t memoryBytes = std::size_t(1) << 30;  // its address space (RLIMIT_AS); 0 = no limit
};

enum class ReplayOutcome {
    Verified,      // the checker passed the replays and their score is the one submitted
    ScoreDiffers,  // the replays verify but end on another score
    Diverged,      // exit 3
    Damaged,       // exit 2
    Capped,        // exit 4, or stopped by the CPU limit
    TimedOut,      // killed at the wall-clock limit
    Failed,        // anything else: no score line, a crash, a checker that cannot be run
};
const char* outcomeName(ReplayOutcome outcome);

// The replays of one upload, as files in the spool directory; removed when this goes.
class SpooledReplays {
public:
    SpooledReplays() = default;
    ~SpooledReplays();
    SpooledReplays(SpooledReplays&& other) noexcept;
    SpooledReplays& operator=(SpooledReplays&& other) noexcept;
    SpooledReplays(const SpooledReplays&) = delete;
    SpooledReplays& operator=(const SpooledReplays&) = delete;

    // Starts the next file in `directory`; false when it cannot be made.
    bool begin(const std::filesystem::path& directory);
    // Appends to the file begun last; false on a write error.
    bool append(const char* bytes, std::size_t length);
    std::size_t count() const { return paths.size(); }
    std::size_t lastSize() const { return sizes.empty() ? 0 : sizes.back(); }
    bool anyEmpty() const;
    const std::vector<std::string>& files() const { return paths; }

private:
    void clear();
    std::vector<std::string> paths;
    std::vector<std::size_t> sizes;   // bytes of each file
    int fd = -1;                      // the file being written
};

// Runs the checker once on `files`, blocking; `score` is the one the upload claims.
ReplayOutcome runReplayChecker(const ReplayCheckLimits& limits, const std::vector<std::string>& files, int score);

class ReplayVerifier {
public:
    using Done = std::function<void(ReplayOutcome)>;

    // Makes the private spool directory (mode 0700) under `tempRoot` (empty = the system's).
    explicit ReplayVerifier(ReplayCheckLimits limits, const std::filesystem::path& tempRoot = {});
    // Checks everything queued first (each within its limits), then removes the spool directory.
    ~ReplayVerifier();
    ReplayVerifier(const ReplayVerifier&) = delete;
    ReplayVerifier& operator=(const ReplayVerifier&) = delete;

    const std::filesystem::path& spool() const { return directory; }
    // True when the checker is a file this process may run.
    bool checkerRunnable() const;
    const ReplayCheckLimits& limits() const { return settings; }

    // Queues a check of `replays` against `score`; `done` runs on a worker thread when it is over.
    // False, with `replays` left as they were, when the queue is full.
    bool submit(SpooledReplays& replays, int score, Done done);
    // Blocks until nothing is queued or being checked.
    void waitIdle();

private:
    struct Job {
        SpooledReplays replays;
        int score = 0;
        Done done;
    };
    void work();

    ReplayCheckLimits settings;
    std::filesystem::path directory;
    std::mutex lock;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    int running = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace iw::server
