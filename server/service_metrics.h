#pragma once
// What the service counts about itself, served in the Prometheus text format: requests by route
// and status, their latencies, and refusals by reason. Thread-safe.

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace iw::server {

class ServiceMetrics {
public:
    // One answered request: `path` without its query, the status sent, the time it took.
    void record(const std::string& path, int status, double seconds);
    // One finished replay check, by its outcome ("verified", "diverged", ...).
    void replayCheck(const std::string& outcome);
    // An upload held for its replays that failed its check and was dropped.
    void heldUploadDropped();
    // Replays not checked because the queue of checks was full.
    void replaysTurnedAway();
    // The exposition text.
    std::string text() const;

    // The route a path is counted under: one of the service's routes, or "other".
    static std::string routeOf(const std::string& path);
    // Why a request was refused, for a status that refuses one; empty for the others.
    static std::string reasonOf(int status);

private:
    static constexpr std::array<double, 8> kBuckets{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.5};

    struct Latency {
        std::array<long long, kBuckets.size()> below{};  // counts at or under each bucket's bound
        long long count = 0;
        double sum = 0;
    };

    mutable std::mutex lock;
    std::map<std::pair<std::string, int>, long long> requests;  // (route, status) -> count
    std::map<std::string, Latency> latencies;                    // route -> histogram
    std::map<std::string, long long> refusals;                   // reason -> count
    std::map<std::string, long long> replayChecks;               // outcome -> count
    long long heldDropped = 0;
    long long turnedAway = 0;
};

}  // namespace iw::server
