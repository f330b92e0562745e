/*
 * Refills a key's bucket by the time since its last request, then spends a token or works out the
 * wait, all under one lock together with the pruning.
 */
#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace iw::server {

int RateLimiter::take(const std::string& key, Clock::time_point now) {
    // Leaves before the divisions below, so perSecond is above zero there.
    if (limit.perMinute <= 0) return 0;
    const double perSecond = limit.perMinute / 60.0;
    std::lock_guard hold(lock);
    prune(now);
    auto [it, fresh] = buckets.try_emplace(key, Bucket{limit.burst, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double elapsed = std::chrono::duration<double>(now - b.at).count();
        b.tokens = std::min(limit.burst, b.tokens + elapsed * perSecond);
        b.at = now;
    }
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return 0;
    }
    // At 30 a minute, perSecond is 0.5: with 0.25 tokens left, 0.75 / 0.5 = 1.5 rounds up to 2
    // seconds.
    return std::max(1, int(std::ceil((1.0 - b.tokens) / perSecond)));
}

void RateLimiter::prune(Clock::time_point now) {
    // A full bucket is the same as none; forget those once a minute.
    if (now - lastPrune < std::chrono::minutes(1)) return;
    lastPrune = now;
    const double perSecond = limit.perMinute / 60.0;
    std::erase_if(buckets, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.at).count();
        return entry.second.tokens + elapsed * perSecond >= limit.burst;
    });
}

}  // namespace iw::server
