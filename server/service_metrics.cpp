/*
 * Turns each answered request into counters and a latency histogram, and prints them together with
 * the replay counters as Prometheus text. Paths and statuses are first reduced to a small set of
 * labels, which then serve as map keys. Writers and the printer share one lock, so a printed page
 * is one consistent moment.
 */
#include "server/service_metrics.h"

#include <cstdio>

namespace iw::server {

// Matches whole paths, so "/get/" counts as "other". The fixed list bounds the number of series:
// without it, each made-up path would add a map entry that stays.
std::string ServiceMetrics::routeOf(const std::string& path) {
    for (const char* route : {"/", "/authorize", "/get", "/entry/upload", "/entry/update-username", "/entry/delete",
                              "/entry/get", "/healthz", "/metrics", "/style.css"})
        if (path == route) return route;
    return "other";
}

// A status without a reason, such as 500, still counts as a request but not as a refusal.
std::string ServiceMetrics::reasonOf(int status) {
    switch (status) {
        case 400: return "bad_input";
        case 401: return "unknown_user";
        case 404: return "not_found";
        case 411: return "length_required";
        case 413: return "too_large";
        case 429: return "rate_limited";
        case 431: return "too_many_headers";
        default: return {};
    }
}

void ServiceMetrics::record(const std::string& path, int status, double seconds) {
    const std::string route = routeOf(path);
    const std::string reason = reasonOf(status);
    std::lock_guard hold(lock);
    ++requests[{route, status}];
    Latency& l = latencies[route];
    // Buckets are cumulative, as the format requires: 0.03 s adds to 0.05, 0.1 and 0.5, while 2 s
    // adds to none and shows only in count.
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++l.below[i];
    ++l.count;
    l.sum += seconds;
    if (!reason.empty()) ++refusals[reason];
}

void ServiceMetrics::replayCheck(const std::string& outcome) {
    std::lock_guard hold(lock);
    ++replayChecks[outcome];
}

void ServiceMetrics::heldUploadDropped() {
    std::lock_guard hold(lock);
    ++heldDropped;
}

void ServiceMetrics::replaysTurnedAway() {
    std::lock_guard hold(lock);
    ++turnedAway;
}

std::string ServiceMetrics::text() const {
    std::lock_guard hold(lock);
    std::string out;
    char number[64];
    out += "# HELP ironwing_requests_total Requests answered, by route and status.\n";
    out += "# TYPE ironwing_requests_total counter\n";
    // The maps are ordered, so lines keep a stable order; a route and status pair appears only
    // once it has occurred.
    for (const auto& [key, count] : requests)
        out += "ironwing_requests_total{route=\"" + key.first + "\",status=\"" + std::to_string(key.second) + "\"} " +
               std::to_string(count) + "\n";
    out += "# HELP ironwing_request_seconds Time from a request's headers to its answer, by route.\n";
    out += "# TYPE ironwing_request_seconds histogram\n";
    for (const auto& [route, l] : latencies) {
        for (std::size_t i = 0; i < kBuckets.size(); ++i) {
            // %g prints the bounds without padding, 0.0025 rather than 0.002500, so the le labels
            // stay short.
            std::snprintf(number, sizeof number, "%g", kBuckets[i]);
            out += "ironwing_request_seconds_bucket{route=\"" + route + "\",le=\"" + number + "\"} " +
                   std::to_string(l.below[i]) + "\n";
        }
        // The +Inf bucket holds every request, so it has to equal the _count line below.
        out += "ironwing_request_seconds_bucket{route=\"" + route + "\",le=\"+Inf\"} " + std::to_string(l.count) + "\n";
        std::snprintf(number, sizeof number, "%.6f", l.sum);
        out += "ironwing_request_seconds_sum{route=\"" + route + "\"} " + number + "\n";
        out += "ironwing_request_seconds_count{route=\"" + route + "\"} " + std::to_string(l.count) + "\n";
    }
    out += "# HELP ironwing_refusals_total Requests refused, by reason.\n";
    out += "# TYPE ironwing_refusals_total counter\n";
    for (const auto& [reason, count] : refusals)
        out += "ironwing_refusals_total{reason=\"" + reason + "\"} " + std::to_string(count) + "\n";
    out += "# HELP ironwing_replay_checks_total Replay checks finished, by outcome.\n";
    out += "# TYPE ironwing_replay_checks_total counter\n";
    for (const auto& [outcome, count] : replayChecks)
        out += "ironwing_replay_checks_total{outcome=\"" + outcome + "\"} " + std::to_string(count) + "\n";
    out += "# HELP ironwing_held_uploads_dropped_total Uploads held for their replays that failed the check.\n";
    out += "# TYPE ironwing_held_uploads_dropped_total counter\n";
    // Without labels, this counter and the next are printed from the start, as 0 before anything
    // has happened.
    out += "ironwing_held_uploads_dropped_total " + std::to_string(heldDropped) + "\n";
    out += "# HELP ironwing_replays_turned_away_total Uploads whose replays found the check queue full.\n";
    out += "# TYPE ironwing_replays_turned_away_total counter\n";
    out += "ironwing_replays_turned_away_total " + std::to_string(turnedAway) + "\n";
    return out;
}

}  // namespace iw::server
