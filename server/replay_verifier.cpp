/*
 * Spools replays to disk and has worker threads turn each set into one outcome. A caller fills a
 * SpooledReplays, and submit() moves it into the queue, so the files then belong to the job. A
 * worker takes the job, runs the checker in a child process, deletes the files and hands the
 * outcome to the callback. The queue, the running count and the stop flag share one lock, which is
 * let go while a check runs. The spool directory has to outlast the workers, so it is made before
 * they start and removed after they are joined.
 */
#include "server/replay_verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace iw::server {

namespace {

constexpr std::size_t kMaxCheckerOutput = 64 * 1024;  // the tail of what the checker prints is kept

using Clock = std::chrono::steady_clock;

// The number on the last non-empty line when that line is `score <N>`.
bool lastScore(const std::string& output, long long& score) {
    std::size_t end = output.size();
    while (end > 0 && (output[end - 1] == '\n' || output[end - 1] == '\r' || output[end - 1] == ' ')) --end;
    // For "ok\nscore 120\n" the trimming stops at 12, the newline before it is at 2, and the line
    // is the 9 characters from 3 on. Output that is blank throughout yields no line starting with
    // "score ".
    const std::size_t start = output.rfind('\n', end == 0 ? 0 : end - 1);
    const std::string line = output.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
    if (line.rfind("score ", 0) != 0) return false;
    const std::string digits = line.substr(6);
    // Twelve characters, a minus sign included, keep the value far inside a long long, so the loop
    // below needs no overflow check.
    if (digits.empty() || digits.size() > 12) return false;
    std::size_t i = digits[0] == '-' ? 1 : 0;
    if (i == digits.size()) return false;
    long long value = 0;
    for (; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') return false;
        value = value * 10 + (digits[i] - '0');
    }
    score = digits[0] == '-' ? -value : value;
    return true;
}

}  // namespace

const char* outcomeName(ReplayOutcome outcome) {
    switch (outcome) {
        case ReplayOutcome::Verified: return "verified";
        case ReplayOutcome::ScoreDiffers: return "score_differs";
        case ReplayOutcome::Diverged: return "diverged";
        case ReplayOutcome::Damaged: return "damaged";
        case ReplayOutcome::Capped: return "capped";
        case ReplayOutcome::TimedOut: return "timed_out";
        case ReplayOutcome::Failed: return "failed";
    }
    // Reached only by a value outside the enumerators; with no default in the switch, a compiler
    // can warn when a new outcome has no name here.
    return "failed";
}

SpooledReplays::~SpooledReplays() { clear(); }

// The members' own initialisers make this object empty first, so the clear() inside the assignment
// finds nothing to remove.
SpooledReplays::SpooledReplays(SpooledReplays&& other) noexcept { *this = std::move(other); }

// Deletes the files this object held before taking over the other's. The source is left with no
// paths and fd -1, so its destructor neither closes the descriptor again nor unlinks files that
// now belong here.
SpooledReplays& SpooledReplays::operator=(SpooledReplays&& other) noexcept {
    if (this != &other) {
        clear();
        paths = std::move(other.paths);
        sizes = std::move(other.sizes);
        fd = other.fd;
        other.paths.clear();
        other.sizes.clear();
        other.fd = -1;
    }
    return *this;
}

void SpooledReplays::clear() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    for (const std::string& p : paths) ::unlink(p.c_str());
    paths.clear();
    sizes.clear();
}

bool SpooledReplays::anyEmpty() const {
    return std::find(sizes.begin(), sizes.end(), std::size_t(0)) != sizes.end();
}

// Closes the file before it, since only the newest is written to. A path and its size are added
// together and only on success, so both vectors keep the same length; mkostemp writes the chosen
// name into the pattern itself.
bool SpooledReplays::begin(const std::filesystem::path& directory) {
    if (fd >= 0) ::close(fd);
    std::string pattern = (directory / "replay-XXXXXX").string();
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);   // 0600, a name nobody chose from outside
    if (fd < 0) return false;
    paths.push_back(pattern);
    sizes.push_back(0);
    return true;
}

// Needs a begin() that succeeded, as it uses the last size and the open descriptor. The length is
// counted before writing, so after a failure the size tells what was asked for, not what reached
// the disk.
bool SpooledReplays::append(const char* bytes, std::size_t length) {
    sizes.back() += length;
    while (length > 0) {
        // write may take only part of the bytes; the loop goes on with the rest.
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        length -= std::size_t(n);
    }
    return true;
}

// Forks the checker, drains its output while watching the deadline, reaps it, then maps its exit
// to an outcome. It blocks for up to about wallSeconds and keeps no state between calls, so
// several workers can run it at once.
ReplayOutcome runReplayChecker(const ReplayCheckLimits& limits, const std::vector<std::string>& files, int score) {
    // Everything the child needs is made before fork: after it, only calls that are safe in the
    // copy of a threaded process.
    std::vector<std::string> args = {limits.checker, "--max-frames", std::to_string(limits.maxFrames), "--max-seconds",
                                     std::to_string(limits.maxSeconds)};
    args.insert(args.end(), files.begin(), files.end());
    // These pointers lead into the strings of args, which must not change or go away before the
    // fork.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    static char locale[] = "LC_ALL=C";
    char* envp[] = {locale, nullptr};
    // One second above the checker's own cap, so that it can stop by itself first: 60 gives a soft
    // limit of 61 (SIGXCPU) and a hard one of 62 (SIGKILL). Values under 1 count as 1.
    const rlim_t cpu = rlim_t(std::ceil(std::max(1.0, limits.maxSeconds))) + 1;
    const rlimit cpuLimit{cpu, cpu + 1};
    const rlimit memoryLimit{rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes)};
    const rlimit noCore{0, 0};
    sigset_t none;
    sigemptyset(&none);

    int out[2];
    // Close-on-exec because other workers may fork at the same moment: a checker that inherited
    // this write end would keep the pipe from reaching its end. The dup2 copies in the child do
    // not carry the flag.
    if (::pipe2(out, O_CLOEXEC) != 0) return ReplayOutcome::Failed;
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(out[0]);
        ::close(out[1]);
        if (devnull >= 0) ::close(devnull);
        return ReplayOutcome::Failed;
    }
    if (child == 0) {
        ::setpgid(0, 0);                       // its own group, so a kill reaches what it starts
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);    // and a service that dies takes it along
        ::sigprocmask(SIG_SETMASK, &none, nullptr);   // the service blocks SIGTERM in every thread
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 2);
        }
        ::dup2(out[1], 1);
        ::setrlimit(RLIMIT_CPU, &cpuLimit);
        if (limits.memoryBytes > 0) ::setrlimit(RLIMIT_AS, &memoryLimit);
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::close_range(3, ~0U, 0);
        ::execve(argv[0], argv.data(), envp);
        ::_exit(127);
    }
    ::close(out[1]);
    if (devnull >= 0) ::close(devnull);

    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, limits.wallSeconds)));
    // Never negative, because poll takes a negative timeout as waiting without end.
    auto msLeft = [&] {
        return int(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    std::string output;
    bool open = true, timedOut = false;
    int status = 0;
    bool reaped = false;
    while (!reaped) {
        if (open) {
            // The pipe is read while the checker runs; left alone, it would fill and block a
            // checker that prints a lot.
            pollfd p{out[0], POLLIN, 0};
            const int ready = ::poll(&p, 1, std::max(1, msLeft()));
            if (ready > 0) {
                char buffer[4096];
                const ssize_t n = ::read(out[0], buffer, sizeof buffer);
                if (n > 0) {
                    output.append(buffer, std::size_t(n));
                    // Drops the oldest bytes: memory stays bounded, and the score is looked for on
                    // the last line.
                    if (output.size() > kMaxCheckerOutput) output.erase(0, output.size() - kMaxCheckerOutput);
                } else if (n == 0 || errno != EINTR) {
                    open = false;
                }
            }
        } else {
            // Its output is closed: it is ending, or it closed it and goes on; the deadline holds.
            const int sleepMs = std::min(10, msLeft());
            if (sleepMs > 0) ::poll(nullptr, 0, sleepMs);
        }
        // Seen ended but not reaped yet: its group id stays its own until then, so the kill of
        // what it left running can reach no one else's.
        siginfo_t info{};
        // Asked before the deadline is looked at, so a checker that has already ended is judged by
        // its exit status even when this turn comes late. With WNOHANG, si_pid stays 0 while it
        // still runs.
        if (::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child) {
            ::kill(-child, SIGKILL);
            ::waitpid(child, &status, 0);
            reaped = true;
            break;
        }
        // The group kill finds nothing if the child has not yet made its own group, hence the
        // second kill by process id. The waitpid after them leaves no zombie.
        if (Clock::now() >= deadline) {
            timedOut = true;
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            reaped = true;
        }
    }
    // What it printed just before it ended may still wait in the pipe; without waiting for more,
    // in case something it started holds the pipe open.
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    while (open) {
        char buffer[4096];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, std::size_t(n));
        if (output.size() > kMaxCheckerOutput) output.erase(0, output.size() - kMaxCheckerOutput);
    }
    ::close(out[0]);

    // Tested before the signal, since the kill at the deadline would otherwise read as Capped. A
    // SIGKILL that gets past this line came from elsewhere, such as the hard CPU limit.
    if (timedOut) return ReplayOutcome::TimedOut;
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL ? ReplayOutcome::Capped : ReplayOutcome::Failed;
    if (!WIFEXITED(status)) return ReplayOutcome::Failed;
    switch (WEXITSTATUS(status)) {
        // Exit 0 alone is not enough: without a readable score line the check counts as Failed.
        // With 120 claimed, "score 130" gives ScoreDiffers.
        case 0: {
            long long got = 0;
            if (!lastScore(output, got)) return ReplayOutcome::Failed;
            return got == score ? ReplayOutcome::Verified : ReplayOutcome::ScoreDiffers;
        }
        case 2: return ReplayOutcome::Damaged;
        case 3: return ReplayOutcome::Diverged;
        case 4: return ReplayOutcome::Capped;
        // A failed execve ends here too, through the child's exit code 127.
        default: return ReplayOutcome::Failed;
    }
}

ReplayVerifier::ReplayVerifier(ReplayCheckLimits limits, const std::filesystem::path& tempRoot)
    : settings(std::move(limits)) {
    // At least one worker, or queued jobs would never run and waitIdle() could block forever. A
    // queue of 0 is allowed: jobs are then taken only while a worker is free.
    settings.workers = std::max(1, settings.workers);
    settings.queue = std::max(0, settings.queue);
    std::error_code ec;
    const std::filesystem::path root = tempRoot.empty() ? std::filesystem::temp_directory_path(ec) : tempRoot;
    std::string pattern = (root / "ironwing-replays-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a private directory for replays under " + root.string());
    directory = pattern;
    for (int i = 0; i < settings.workers; ++i) threads.emplace_back([this] { work(); });
}

ReplayVerifier::~ReplayVerifier() {
    {
        std::lock_guard hold(lock);
        // Set under the lock, so a worker that has just tested its wait condition cannot miss the
        // wake-up that follows.
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : threads) t.join();
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

bool ReplayVerifier::checkerRunnable() const {
    // Directories commonly carry the execute bit as well, so access() alone would let one pass.
    return !settings.checker.empty() && ::access(settings.checker.c_str(), X_OK) == 0 &&
           !std::filesystem::is_directory(settings.checker);
}

bool ReplayVerifier::submit(SpooledReplays& replays, int score, Done done) {
    {
        std::lock_guard hold(lock);
        // Idle workers add to the room, as they will take a job at once. With a queue of 64 and 2
        // workers, 66 jobs may wait when both are idle and 64 when both are busy. The replays are
        // moved only after this test, so a refusal leaves them with the caller.
        if (stopping || jobs.size() >= std::size_t(settings.queue) + std::size_t(settings.workers - running))
            return false;
        jobs.push_back({std::move(replays), score, std::move(done)});
    }
    wake.notify_one();
    return true;
}

void ReplayVerifier::waitIdle() {
    std::unique_lock hold(lock);
    idle.wait(hold, [&] { return jobs.empty() && running == 0; });
}

void ReplayVerifier::work() {
    std::unique_lock hold(lock);
    for (;;) {
        // On the way out the queue is still worked off: those uploads were answered already.
        wake.wait(hold, [&] { return stopping || !jobs.empty(); });
        // Woken with nothing queued means stopping is set.
        if (jobs.empty()) return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        // Counted under the same lock as the pop, so waitIdle() never sees a job that is neither
        // queued nor running. The count drops only after the callback has returned.
        ++running;
        hold.unlock();
        const ReplayOutcome outcome = runReplayChecker(settings, job.replays.files(), job.score);
        job.replays = SpooledReplays();   // removed before the result is acted on
        // An exception that left the thread's function would end the whole process.
        try {
            if (job.done) job.done(outcome);
        } catch (...) {
            // A store that fails here has no request to answer; the entry keeps what it had.
        }
        hold.lock();
        --running;
        if (jobs.empty() && running == 0) idle.notify_all();
    }
}

}  // namespace iw::server
