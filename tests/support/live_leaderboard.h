#pragma once
// The real leaderboard service, started in-process on 127.0.0.1 at a port the system picks, with a
// journal of the requests it received.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/leaderboard_service.h"
#include "tests/support/test_tls.h"

namespace iw::test {

class LiveLeaderboard {
public:
    // TLS with `tls`'s server certificate; plain HTTP when `tls` is null.
    // `tune` adjusts the options before the service is made (limits, proxies, the request log).
    explicit LiveLeaderboard(const TlsFiles* tls, std::string database = ":memory:",
                             const std::function<void(server::ServiceOptions&)>& tune = {}) {
        server::ServiceOptions options;
        options.database = std::move(database);
        if (tune) tune(options);
        if (tls) {
            options.certFile = tls->serverCert.string();
            options.keyFile = tls->serverKey.string();
        }
        service = std::make_unique<server::LeaderboardService>(options);
        service->setObserver([this](const server::ReceivedRequest& r) {
            std::lock_guard hold(lock);
            seen.push_back(r);
        });
    }

    // Starts on `port` (0 = any); returns the bound port, or -1.
    int start(int port = 0) { return boundPort = service->start("127.0.0.1", port); }
    void stop() { service->stop(); }
    int port() const { return boundPort; }
    std::string url() const {
        return std::string(service->tls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(boundPort);
    }

    std::vector<server::ReceivedRequest> received() {
        std::lock_guard hold(lock);
        return seen;
    }
    // Requests whose path (before any '?') is `path`.
    std::vector<server::ReceivedRequest> received(const std::string& path) {
        std::vector<server::ReceivedRequest> out;
        for (auto& r : received())
            if (r.target.substr(0, r.target.find('?')) == path) out.push_back(r);
        return out;
    }
    server::LeaderboardStore& store() { return service->store(); }
    server::LeaderboardService& instance() { return *service; }

private:
    std::unique_ptr<server::LeaderboardService> service;
    std::mutex lock;
    std::vector<server::ReceivedRequest> seen;
    int boundPort = -1;
};

}  // namespace iw::test
