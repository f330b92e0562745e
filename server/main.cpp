// ironwing-leaderboard: the game's online high-score service. HTTPS with --cert and --key; plain
// HTTP without them, meant for local use on the loopback address.

#include <httplib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <pthread.h>

#include <csignal>
#include <mutex>
#include <thread>
#include <iostream>

#include "server/leaderboard_service.h"

namespace {

// SIGINT and SIGTERM are taken by one thread that waits for them, so the service is stopped from
// ordinary code: no new connections, requests in flight answered, then exit.
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"ironwing leaderboard service"};
    int port = 8443;
    std::string bind = "127.0.0.1";
    iw::server::ServiceOptions options;
    app.add_option("--port", port, "Port to listen on (0 = any free port)")->check(CLI::Range(0, 65535))->capture_default_str();
    app.add_option("--bind", bind, "Address to listen on")->capture_default_str();
    app.add_option("--db", options.database,
                   "SQLite database file, or a PostgreSQL URI (postgresql://user@host/db) that several services "
                   "share; keep its password in ~/.pgpass or PGPASSWORD rather than here")
        ->capture_default_str();
    app.add_option("--cert", options.certFile, "PEM certificate chain (HTTPS)")->check(CLI::ExistingFile);
    app.add_option("--key", options.keyFile, "PEM private key (HTTPS)")->check(CLI::ExistingFile);
    auto limit = [&](const char* flag, iw::server::RateLimit& into, const char* what) {
        app.add_option_function<double>(
               flag, [&into](double perMinute) { into = {perMinute, std::max(1.0, perMinute)}; },
               std::string(what) + " per minute, with a burst of as many (0 = no limit); default " +
                   std::to_string(int(into.perMinute)))
            ->check(CLI::Range(0.0, 1e9));
    };
    limit("--upload-limit", options.uploadsPerIdentifier, "Uploads from one user identifier");
    limit("--address-upload-limit", options.uploadsPerAddress, "Uploads from one address");
    limit("--authorize-limit", options.authorizePerAddress, "New user identifiers for one address");
    app.add_option("--workers", options.workers, "Connections served at once")
        ->check(CLI::Range(1, 4096))
        ->capture_default_str();
    app.add_option("--trusted-proxy", options.trustedProxies,
                   "Address of a reverse proxy in front of the service (repeatable): for its requests the client "
                   "is the last address of X-Forwarded-For, which is ignored from anyone else");
    bool quiet = false;
    app.add_flag("--quiet", quiet, "No line per request on standard error");
    app.set_config("--config", "", "Read these options from a file: one `name = value` a line (TOML or INI)");
    app.footer(
        "Limits: a request body of at most " + std::to_string(iw::server::kMaxPayload) + " bytes with a Content-Length "
        "(413 over it, 411 without it or when chunked, refused before the body is read); at most " +
        std::to_string(iw::server::kMaxHeaders) + " header lines (431); a connection silent for " +
        std::to_string(iw::server::kReadTimeoutSeconds) + " s is closed, an idle kept-alive one after " +
        std::to_string(iw::server::kKeepAliveSeconds) + " s; scores from 0 to " + std::to_string(iw::server::kMaxScore) +
        "; names of at most " + std::to_string(iw::server::kMaxUsernameChars) +
        " characters after normalising, without control or text-direction characters. Over a rate limit the "
        "answer is 429 with Retry-After.");
    CLI11_PARSE(app, argc, argv);

    // Blocked before any thread starts, so every thread leaves them to the waiting one.
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::mutex logLock;
    if (!quiet)
        options.requestLog = [&logLock](const std::string& line) {
            std::lock_guard hold(logLock);
            std::cerr << line << "\n";
        };
    try {
        iw::server::LeaderboardService service(options);
        if (!service.tls() && bind != "127.0.0.1" && bind != "::1" && bind != "localhost")
            std::cerr << "warning: serving plain HTTP on " << bind << "; give --cert and --key for HTTPS\n";
        std::thread waiter([&service, signals] {
            int which = 0;
            sigwait(&signals, &which);
            std::cerr << "ironwing-leaderboard: " << (which == SIGTERM ? "SIGTERM" : "SIGINT")
                      << ": finishing the requests in flight\n";
            service.stop();
        });
        std::cerr << "ironwing-leaderboard on " << (service.tls() ? "https://" : "http://") << bind << ":" << port
                  << "\n";
        const bool served = service.run(bind, port);
        if (!served) {
            std::cerr << "cannot listen on " << bind << ":" << port << "\n";
            pthread_kill(waiter.native_handle(), SIGTERM);   // wake the waiter so it can be joined
        }
        waiter.join();
        if (!served) return 1;
        std::cerr << "ironwing-leaderboard: stopped\n";
    } catch (const std::exception& e) {
        std::cerr << "ironwing-leaderboard: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
