#pragma once
// Per-key request budgets (a token bucket per identifier or address): a burst, then a steady rate.
// Thread-safe; buckets that have filled up again are forgotten, so memory follows the active keys.
// Kept in memory, or in a database that several services share so a client meets one budget
// whichever service answers it.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace iw::server {

struct RateLimit {
    double perMinute = 30;  // steady requests per minute; 0 turns the limit off
    double burst = 30;      // requests allowed at once
};

// Buckets kept where every service of a deployment sees them, under the database's one clock.
class SharedBudgets {
public:
    virtual ~SharedBudgets() = default;
    // As RateLimiter::take, for `key` in the budget called `bucket`.
    virtual int take(const std::string& bucket, const std::string& key, RateLimit limit) = 0;
    // Forgets the budget's buckets that have filled up again.
    virtual void prune(const std::string& bucket, RateLimit limit) = 0;
};

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(RateLimit limit) : limit(limit) {}
    // Buckets in `shared` (when not null) under the name `bucket`, instead of in memory.
    RateLimiter(RateLimit limit, SharedBudgets* shared, std::string bucket)
        : limit(limit), shared(shared), bucket(std::move(bucket)) {}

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
    SharedBudgets* shared = nullptr;
    std::string bucket;
    std::mutex lock;
    std::unordered_map<std::string, Bucket> buckets;
    Clock::time_point lastPrune{};
};

}  // namespace iw::server
