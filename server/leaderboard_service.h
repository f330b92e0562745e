#pragma once
// The leaderboard service over HTTP(S): issues user identifiers, serves a table's entries in rank
// order and takes uploads, validating every input before it reaches the store.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/leaderboard_store.h"
#include "server/rate_limiter.h"
#include "server/replay_verifier.h"
#include "server/service_metrics.h"
#include "server/username.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace iw::server {

struct ServiceOptions {
    std::string database = "leaderboard.db";  // SQLite file (":memory:" keeps nothing) or postgresql:// URI
    // PEM certificate chain and private key; both given = HTTPS, neither = plain HTTP (local use).
    std::string certFile;
    std::string keyFile;
    // Request budgets, per identifier and per address; 0 per minute turns one off.
    RateLimit uploadsPerIdentifier{10, 10};
    RateLimit uploadsPerAddress{60, 60};
    RateLimit authorizePerAddress{10, 10};
    int workers = 256;   // connections served at once; the rest wait to be accepted
    // Addresses of reverse proxies in front of the service: for a request from one of them, the
    // client is the last address its X-Forwarded-For names. From anyone else the header is ignored.
    std::vector<std::string> trustedProxies;
    // Verified scores: an upload's replays are checked by `replays.checker` (empty = the
    // ironwing-replay-check beside this program) in a pool of its own, within these limits.
    ReplayCheckLimits replays;
    // Uploads without replays are refused, and one with replays reaches the tables only once its
    // check passes (it is dropped when the check fails).
    bool requireReplay = false;
    // Where the private directory for replays waiting to be checked is made; empty = the system's.
    std::string replaySpool;
    // Receives one line per answered request (address, method, path, status, time); none when unset.
    // The query string stays out of it: it carries user identifiers.
    std::function<void(const std::string&)> requestLog;
};

// Limits on what a request may carry. Bodies and headers over them are refused before the body is read.
inline constexpr std::size_t kMaxExtraBytes = 256;
inline constexpr std::size_t kMaxPayload = 64 * 1024;  // bytes of a request body
inline constexpr std::size_t kMaxHeaders = 64;          // header lines of a request
inline constexpr int kMaxScore = 100'000'000;           // scores run from 0 to this
inline constexpr int kReadTimeoutSeconds = 2;           // a connection silent this long is closed
inline constexpr int kMaxPage = 1'000'000;           // the public page's last page number
inline constexpr int kKeepAliveSeconds = 5;             // an idle kept-alive connection is closed after this
inline constexpr std::size_t kMaxReplays = 10;          // "replay" fields of one upload (a replay per zone)
inline constexpr std::size_t kMaxReplayBytes = 256 * 1024;  // bytes of one replay
// An upload's body: the text fields within kMaxPayload, then its replays.
inline constexpr std::size_t kMaxUploadPayload = kMaxPayload + kMaxReplays * (kMaxReplayBytes + 512);

// The checker a service uses when none is named: ironwing-replay-check in this program's folder.
std::string defaultReplayChecker();

// What arrived, as the service parsed it: for tests that check the client's wire format.
struct ReceivedRequest {
    std::string method;
    std::string target;                                     // path and query string as sent
    std::vector<std::pair<std::string, std::string>> form;  // multipart fields in the order sent
};

class LeaderboardService {
public:
    // Throws std::runtime_error when the database or the certificate cannot be used.
    explicit LeaderboardService(ServiceOptions options);
    ~LeaderboardService();  // stops listening
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    // Binds `host`:`port` (0 = a port the system picks) and serves on a thread of its own.
    // Returns the bound port, or -1 when binding failed.
    int start(const std::string& host, int port);
    // Serves on the calling thread until stop(); false when binding failed.
    bool run(const std::string& host, int port);
    void stop();
    bool tls() const { return secure; }

    // Called (from a server thread) for every request that reached a route.
    void setObserver(std::function<void(const ReceivedRequest&)> observer) { observe = std::move(observer); }

    LeaderboardStore& store() { return data; }
    ReplayVerifier& verifier() { return *checks; }
    const ServiceMetrics& metrics() const { return counts; }

private:
    void routes();
    void notice(const httplib::Request& req, std::vector<std::pair<std::string, std::string>> form = {},
                const SpooledReplays* replays = nullptr);

    // Seconds to wait when `limiter` has no budget left for `key` (and the 429 is written), else 0.
    bool limited(RateLimiter& limiter, const std::string& key, httplib::Response& res);
    // The client's address: the peer's, or the one a trusted proxy forwarded for.
    std::string clientAddress(const httplib::Request& req) const;
    void answered(const httplib::Request& req, const httplib::Response& res);
    void widenBacklog();

    // An upload's replays: checked, then the entry marked verified (or, held, stored).
    bool checkReplays(SpooledReplays& replays, const std::string& publicKey, const std::string& guid,
                      const std::string* submission, const std::string& username, int score, const std::string& extra,
                      std::int64_t now);
    void logLine(const std::string& line);

    LeaderboardStore data;
    RateLimiter uploadsByGuid, uploadsByAddress, authorizeByAddress;
    int workers;
    std::vector<std::string> proxies;
    std::function<void(const std::string&)> requestLog;
    ServiceMetrics counts;
    int listening = -1;   // the listening socket, once bound
    std::unique_ptr<httplib::Server> http;
    bool secure = false;
    std::thread serving;
    std::function<void(const ReceivedRequest&)> observe;
    bool requireReplay = false;
    std::atomic<bool> draining{false};   // stopping: answers close their connections
    std::unique_ptr<ReplayVerifier> checks;   // last: stopped first, while the store is still there
};

// Input checks, shared with the tests.
bool isPublicKey(const std::string& text);      // 64 lowercase hexadecimal digits
bool isUsername(const std::string& text);       // a name that normalizeUsername takes as it is
bool parseInt(const std::string& text, int& out);  // optional '-', decimal digits, within int
std::string newUserGuid();                       // random 128-bit identifier, 8-4-4-4-12 lowercase hex

}  // namespace iw::server
