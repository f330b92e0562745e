// ironwing-leaderboard: the game's online high-score service. HTTPS with --cert and --key; plain
// HTTP without them, meant for local use on the loopback address.

#include <httplib.h>

#include <CLI/CLI.hpp>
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
