// ironwing-leaderboard: the game's online high-score service. HTTPS with --cert and --key; plain
// HTTP without them, meant for local use on the loopback address.

#include <httplib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <malloc.h>
#include <pthread.h>

#include <csignal>
#include <mutex>
#include <thread>
#include <iostream>

#include "server/leaderboard_service.h"

namespace {

// SIGINT and SIGTERM are taken by the main thread, which waits for them while the service runs on
// its own threads, so the service is stopped from ordinary code: no new connections, requests in
// flight answered, queued replay checks finished, then exit.
sigset_t stopSignals() {
    // The set has to be emptied before signals are added, since sigset_t has no defined starting
    // value. One function builds it so that the mask and the wait in main use the same two
    // signals.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

// Runs in a fixed order: register the options, parse them, block the stop signals, build and start
// the service, then sleep until a signal asks it to stop. A port that cannot be bound or an
// exception from the service ends with status 1, and parsing can end the program earlier with
// CLI11's own status.
int main(int argc, char** argv) {
    CLI::App app{"ironwing leaderboard service"};
    int port = 8443;
    std::string bind = "127.0.0.1";
    iw::server::ServiceOptions options;
    // The check rejects a port outside 0 to 65535 while parsing, before anything tries to bind it.
    app.add_option("--port", port, "Port to listen on (0 = any free port)")->check(CLI::Range(0, 65535))->capture_default_str();
    app.add_option("--bind", bind, "Address to listen on")->capture_default_str();
    app.add_option("--db", options.database,
                   "SQLite database file, or a PostgreSQL URI (postgresql://user@host/db) that several services "
                   "share; keep its password in ~/.pgpass or PGPASSWORD rather than here")
        ->capture_default_str();
    app.add_option("--cert", options.certFile, "PEM certificate chain (HTTPS)")->check(CLI::ExistingFile);
    app.add_option("--key", options.keyFile, "PEM private key (HTTPS)")->check(CLI::ExistingFile);
    // Registers one rate option that fills both halves of a RateLimit from a single number. The
    // burst never goes below 1, because a request costs a whole token: 30 gives {30, 30}, while
    // 0.5 gives {0.5, 1}, which still lets one request through every two minutes. With a burst of
    // 0.5 the bucket could never hold the token it needs.
    auto limit = [&](const char* flag, iw::server::RateLimit& into, const char* what) {
        app.add_option_function<double>(
               flag, [&into](double perMinute) { into = {perMinute, std::max(1.0, perMinute)}; },
               std::string(what) + " per minute, with a burst of as many (0 = no limit); default " +
                   std::to_string(int(into.perMinute)))
            ->check(CLI::Range(0.0, 1e9));
    };
    // Each target is a member of options, which outlives the parse, so the reference kept by the
    // callback stays valid. The default in the help text is read from that member here, at
    // registration, and shown without its fraction.
    limit("--upload-limit", options.uploadsPerIdentifier, "Uploads from one user identifier");
    limit("--address-upload-limit", options.uploadsPerAddress, "Uploads from one address");
    limit("--authorize-limit", options.authorizePerAddress, "New user identifiers for one address");
    app.add_option("--workers", options.workers, "Connections served at once")
        ->check(CLI::Range(1, 4096))
        ->capture_default_str();
    app.add_option("--trusted-proxy", options.trustedProxies,
                   "Address of a reverse proxy in front of the service (repeatable): for its requests the client "
                   "is the last address of X-Forwarded-For, which is ignored from anyone else");
    // A reference, not a copy: the replay options below write straight into the options the
    // service is built from.
    auto& replays = options.replays;
    app.add_option("--replay-checker", replays.checker,
                   "The program that checks an upload's replays (run without a shell: CHECKER --max-frames N "
                   "--max-seconds S FILE...); default: ironwing-replay-check beside this program");
    app.add_option("--replay-workers", replays.workers, "Replay checks run at once")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    app.add_option("--replay-queue", replays.queue, "Replay checks that may wait beyond those; more are turned away")
        ->check(CLI::Range(0, 100000))
        ->capture_default_str();
    app.add_option("--replay-max-frames", replays.maxFrames, "Frames one check may simulate")
        ->check(CLI::Range(1L, 100'000'000L))
        ->capture_default_str();
    app.add_option("--replay-max-seconds", replays.maxSeconds, "CPU seconds one check may take")
        ->check(CLI::Range(0.1, 86400.0))
        ->capture_default_str();
    app.add_option("--replay-wall-seconds", replays.wallSeconds, "A check still running after this long is killed")
        ->check(CLI::Range(0.1, 86400.0))
        ->capture_default_str();
    // The shift turns MiB into bytes: 512 becomes 536870912, and 0 stays 0 for no limit. The
    // largest value accepted, 1048576 MiB, is 2^40 bytes, which fits a 64-bit size_t.
    app.add_option_function<std::size_t>(
           "--replay-memory-mb", [&replays](std::size_t mb) { replays.memoryBytes = mb << 20; },
           "Address space of one check in MiB (0 = no limit); default " + std::to_string(replays.memoryBytes >> 20))
        ->check(CLI::Range(std::size_t(0), std::size_t(1) << 20));
    app.add_flag("--require-replay", options.requireReplay,
                 "Keep verified scores only: an upload without replays is refused (400), and one with replays "
                 "enters the tables only once its check passes (dropped, and counted in "
                 "ironwing_held_uploads_dropped_total, when it fails)");
    app.add_option("--replay-spool", options.replaySpool,
                   "Folder in which a private directory holds the replays waiting to be checked (default: $TMPDIR "
                   "or /tmp)");
    bool quiet = false;
    app.add_flag("--quiet", quiet, "No line per request on standard error");
    // Names in the file are the long option names without dashes, so `port = 9000` means --port
    // 9000. An option also given on the command line keeps the command line's value.
    app.set_config("--config", "", "Read these options from a file: one `name = value` a line (TOML or INI)");
    // The numbers come from the constants themselves, so the help text follows when a limit is
    // changed. It has to be set before the parse, which is where --help prints it.
    app.footer(
        "Limits: a request body of at most " + std::to_string(iw::server::kMaxPayload) + " bytes (an upload's replays "
        "aside) with a Content-Length "
        "(413 over it, 411 without it or when chunked, refused before the body is read); at most " +
        std::to_string(iw::server::kMaxHeaders) + " header lines (431); a connection silent for " +
        std::to_string(iw::server::kReadTimeoutSeconds) + " s is closed, an idle kept-alive one after " +
        std::to_string(iw::server::kKeepAliveSeconds) + " s; scores from 0 to " + std::to_string(iw::server::kMaxScore) +
        "; names of at most " + std::to_string(iw::server::kMaxUsernameChars) +
        " characters after normalising, without control or text-direction characters. Over a rate limit the "
        "answer is 429 with Retry-After.\n\n"
        "Verified scores: an upload may carry the run's replays as \"replay\" fields after its other fields, at "
        "most " + std::to_string(iw::server::kMaxReplays) + " of at most " +
        std::to_string(iw::server::kMaxReplayBytes) + " bytes each (413 over either, before any is checked; the "
        "upload's body may then be up to " + std::to_string(iw::server::kMaxUploadPayload) + " bytes). The upload "
        "is answered at once; the replays are checked after it, and the entry is marked verified when the "
        "checker passes them (exit 0) and their score is the one submitted. When the queue of checks is full "
        "the entry is kept unverified (with --require-replay: 503 with Retry-After). On SIGTERM the checks "
        "still queued are finished before the service exits.");
    // The macro returns from main on a bad option and also for --help, so nothing below runs in
    // those cases. The option callbacks run here too, which makes this the first point where
    // options holds its final values.
    CLI11_PARSE(app, argc, argv);

    // Each worker thread's heap gives memory back to the system once 8 MiB of it is free, not the
    // default 128 KiB: under load, giving back and taking again on every few requests cost every
    // core a page-table flush, and over TLS halved the requests served.
    mallopt(M_TRIM_THRESHOLD, 8 << 20);

    // Blocked before any thread starts, so every thread leaves them to the waiting one.
    const sigset_t signals = stopSignals();
    // Threads inherit the mask of the thread that creates them, and sigwait needs its signals
    // blocked. One that arrives during startup stays pending until the wait below takes it,
    // instead of killing the process halfway.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::mutex logLock;
    // Must be set before the service is constructed from options. With --quiet the callback is
    // left empty.
    if (!quiet)
        options.requestLog = [&logLock](const std::string& line) {
            // Requests are served on several threads, so the lock keeps each line together with
            // its newline. The mutex is declared outside the try block and therefore outlives the
            // service that calls this.
            std::lock_guard hold(logLock);
            std::cerr << line << "\n";
        };
    try {
        // Declared inside the try block, so a failure in the constructor reaches the handler
        // below, and the service is destroyed on every way out of the block.
        iw::server::LeaderboardService service(options);
        if (!service.verifier().checkerRunnable())
            std::cerr << "warning: the replay checker " << service.verifier().limits().checker
                      << " cannot be run; uploads with replays stay unverified\n";
        if (!service.tls() && bind != "127.0.0.1" && bind != "::1" && bind != "localhost")
            std::cerr << "warning: serving plain HTTP on " << bind << "; give --cert and --key for HTTPS\n";
        // Port 0 takes any free one: the line below names the one bound.
        const int bound = service.start(bind, port);
        // A negative result means the address could not be bound; otherwise it is the port in use.
        if (bound < 0) {
            std::cerr << "cannot listen on " << bind << ":" << port << "\n";
            return 1;
        }
        std::cerr << "ironwing-leaderboard on " << (service.tls() ? "https://" : "http://") << bind << ":" << bound
                  << std::endl;
        // The main thread sleeps here until one of the two signals is pending, then receives its
        // number. Both stay blocked afterwards, so a second Ctrl+C does not cut the orderly stop
        // short.
        int which = 0;
        sigwait(&signals, &which);
        std::cerr << "ironwing-leaderboard: " << (which == SIGTERM ? "SIGTERM" : "SIGINT")
                  << ": finishing the requests in flight" << std::endl;
        service.stop();
        std::cerr << "ironwing-leaderboard: stopped\n";
    } catch (const std::exception& e) {
        // Reached for exceptions thrown on this thread while the service is built, started or
        // stopped; one thrown on another thread does not arrive here.
        std::cerr << "ironwing-leaderboard: " << e.what() << "\n";
        return 1;
    }
    // Status 0 is reached only after a signal and a completed stop.
    return 0;
}
