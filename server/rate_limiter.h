#pragma once
// Per-key request budgets (a token bucket per identifier or address): a burst, then a steady rate.
// Thread-safe; buckets that have filled up again are forgotten, so memory follows the active keys.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace iw::server {

struct RateLimit {
    double perMinute = 30;  // steady requests per minute; 0 turns the limit off
    double burst = 30;      // requests allowed at once
};

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(RateLimit limit) : limit(limit) {}

    // Takes one request from `key`'s budget: 0 when allowed, else the whole seconds (at least 1)
    // until the next one would be.
    int take(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    void prune(Clock::time_point now);

    RateLimit limit;
    std::mutex lock;
    std::unordered_map<std::string, Bucket> buckets;
    Clock::time_point lastPrune{};
};

}  // namespace iw::server
