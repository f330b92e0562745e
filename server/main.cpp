// ironwing-leaderboard: the game's online high-score service. HTTPS with --cert and --key; plain
// HTTP without them, meant for local use on the loopback address.

#include <httplib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <csignal>
#include <iostream>

#include "server/leaderboard_service.h"

namespace {
iw::server::LeaderboardService* running = nullptr;
extern "C" void onSignal(int) {
    if (running) running->stop();
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"ironwing leaderboard service"};
    int port = 8443;
    std::string bind = "127.0.0.1";
    iw::server::ServiceOptions options;
    app.add_option("--port", port, "Port to listen on (0 = any free port)")->check(CLI::Range(0, 65535))->capture_default_str();
    app.add_option("--bind", bind, "Address to listen on")->capture_default_str();
    app.add_option("--db", options.database, "SQLite database file")->capture_default_str();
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

    try {
        iw::server::LeaderboardService service(options);
        if (!service.tls() && bind != "127.0.0.1" && bind != "::1" && bind != "localhost")
            std::cerr << "warning: serving plain HTTP on " << bind << "; give --cert and --key for HTTPS\n";
        running = &service;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::cerr << "ironwing-leaderboard on " << (service.tls() ? "https://" : "http://") << bind << ":" << port
                  << "\n";
        if (!service.run(bind, port)) {
            std::cerr << "cannot listen on " << bind << ":" << port << "\n";
            return 1;
        }
        running = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "ironwing-leaderboard: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
