/*
 * Serves the leaderboard over HTTP or HTTPS: route handlers check a request's fields, read or
 * write the database through `data`, and answer in plain text, JSON or HTML. The constructor sets
 * limits, hooks and routes; after that `start()` serves on a thread of its own or `run()` on the
 * caller's, until `stop()`. A request meets the pre-routing hook (header and body sizes) first,
 * then its handler, then the logger, which counts it. Form posts share one reader that writes
 * replays to spool files, and a replay check reports back through a callback that may itself write
 * to the database.
 */
#include "server/leaderboard_service.h"

#include <httplib.h>
#include <openssl/rand.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/public_page.h"

namespace iw::server {

namespace {

// Counts text fields only; the replay fields of an upload have their own limit, kMaxReplays.
constexpr std::size_t kMaxFormFields = 16;
// Bounds a submissionId as well as an identifier, since both go through isGuidText; the refusal
// text for submissionId spells the 64 out.
constexpr std::size_t kMaxGuidBytes = 64;
constexpr const char* kBadPublicKey = "publicKey must be 64 lowercase hexadecimal digits";

using Form = std::vector<std::pair<std::string, std::string>>;

// When the request being served on this thread arrived (its headers were read).
thread_local std::chrono::steady_clock::time_point requestStart;

std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Decodes one UTF-8 sequence at `i`; false for malformed, overlong or surrogate forms.
bool nextCodePoint(const std::string& s, std::size_t& i, char32_t& out) {
    // The cast matters where char is signed: a byte such as 0xC3 would be negative and pass the `c
    // < 0x80` test below as plain ASCII.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        out = c;
        ++i;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        // The lead byte says how many bytes follow and keeps the remaining bits for the value:
        // 110xxxxx has one follower and five bits, 1110xxxx two and four, 11110xxx three and
        // three.
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        // A continuation byte (10xxxxxx) in the lead position, or 0xF8 and above, starts no
        // sequence.
        return false;
    }
    // `i + extra` is the index of the sequence's last byte, so a text that ends in the middle of a
    // sequence is refused before anything past its end is read.
    if (i + std::size_t(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + std::size_t(k)) & 0xC0) != 0x80) return false;
        // Each follower adds six bits. For the bytes C3 A9, cp starts as 0x03 and becomes (0x03 <<
        // 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b(i + std::size_t(k)) & 0x3F);
    }
    // Indexed by the number of followers: the smallest code point that needs that many. C0 80
    // decodes to 0, below 0x80, and is refused.
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    // `out` and `i` change only on success, so after a failure `i` still points at the bad
    // sequence.
    out = cp;
    i += std::size_t(extra) + 1;
    return true;
}

// Checks a whole text by stepping through it with nextCodePoint. The limit counts code points, not
// bytes, and an empty text passes.
bool isUtf8(const std::string& s, std::size_t maxCodePoints, bool allowControls) {
    std::size_t i = 0, count = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        if (!nextCodePoint(s, i, cp)) return false;
        // Besides the controls below 0x20, this refuses DEL and the range 0x80 to 0x9F, which are
        // control characters too. Newlines and tabs fall under the first part.
        if (!allowControls && (cp < 0x20 || (cp >= 0x7F && cp < 0xA0))) return false;
        if (++count > maxCodePoints) return false;
    }
    return true;
}

void answer(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "text/plain; charset=utf-8");
}

void answerJson(httplib::Response& res, const nlohmann::json& body) {
    res.status = 200;
    // Compact output. The replace handler turns invalid UTF-8 in a string into U+FFFD; with the
    // default handler dump() would throw and the request would end as a 500.
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

// The first field of that name wins when a form repeats it. The pointer leads into `form`, so it
// is good only while the form lives unchanged; nullptr means absent, while a field sent empty
// gives a pointer to an empty string.
const std::string* field(const Form& form, const std::string& name) {
    for (const auto& [k, v] : form)
        if (k == name) return &v;
    return nullptr;
}

// A non-negative whole-number query parameter; absent = 0.
bool countParam(const httplib::Request& req, const char* name, int& out) {
    // Set first, because parseInt leaves its output alone when it fails. A negative number such as
    // -1 does reach `out`, so the caller must not use it after a false return.
    out = 0;
    if (!req.has_param(name)) return true;
    const std::string text = req.get_param_value(name);
    if (text.empty()) return true;
    return parseInt(text, out) && out >= 0;
}

// An identifier as sent by a client: short and printable; its existence is checked separately.
bool isGuidText(const std::string& text) {
    // The bounds below also keep out spaces and bytes of 0x7F and above, so what passes is plain
    // ASCII without blanks.
    if (text.empty() || text.size() > kMaxGuidBytes) return false;
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

nlohmann::json entryJson(const StoredEntry& e, const std::string& askingGuid) {
    // Identifiers authorise uploads, so a reader sees only its own.
    const bool own = !askingGuid.empty() && e.userGuid == askingGuid;
    // UserGuid is present in each entry and merely empty for other people's, so the shape of the
    // JSON does not depend on who asks.
    return {{"Username", e.username}, {"Score", e.score},  {"Date", e.date},
            {"Extra", e.extra},       {"Rank", e.rank},    {"UserGuid", own ? e.userGuid : std::string()},
            {"Verified", e.verified}};
}

}  // namespace

// Uppercase digits are refused rather than converted, so a key has a single spelling wherever it
// is compared as text.
bool isPublicKey(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// True only for a name that normalizeUsername accepts and leaves unchanged; one it would have to
// alter fails here, though an upload would take its altered form.
bool isUsername(const std::string& text) {
    std::string why;
    const std::optional<std::string> name = normalizeUsername(text, why);
    return name && *name == text;
}

// Takes an optional minus sign and decimal digits, nothing else: no plus sign, blanks or trailing
// text. `out` is written only on success.
bool parseInt(const std::string& text, int& out) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    // Refuses an empty text and a lone "-". Ten digits are enough for any int and cannot overflow
    // the long long below; leading zeros count, so an eleven-digit 00000000001 fails.
    if (i == text.size() || text.size() - i > 10) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    // Ten digits can still exceed an int: 9999999999 stops here. The sign is applied before the
    // test, so -2147483648 is accepted although its positive counterpart is not.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = int(value);
    return true;
}

// Sixteen random bytes written as a version 4 UUID: 32 lowercase hex digits and four dashes, 36
// characters, which fits within kMaxGuidBytes.
std::string newUserGuid() {
    unsigned char bytes[16];
    // RAND_bytes returns 1 only on success. Thrown from a handler, this becomes a 500 through the
    // exception handler, and no identifier is issued from unfilled bytes.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a user identifier");
    // Only the top four bits are replaced: 0xAB becomes 0x0B | 0x40 = 0x4B, so the third group
    // starts with a 4.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // variant 1
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 0x0F];
    }
    return out;
}

// Looks beside the running executable, so the result does not depend on the working directory. If
// the link cannot be read, the bare name is returned.
std::string defaultReplayChecker() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("ironwing-replay-check") : (self.parent_path() / "ironwing-replay-check").string();
}

// The limiters take their shared budgets from `data`, so `data` has to be declared ahead of them
// in the class: members are constructed in declaration order, whatever the order here.
// trustedProxies and requestLog are moved out of `options`, so the body must use the members
// instead.
LeaderboardService::LeaderboardService(ServiceOptions options)
    : data(options.database),
      uploadsByGuid(options.uploadsPerIdentifier, data.sharedBudgets(), "uploads_by_identifier"),
      uploadsByAddress(options.uploadsPerAddress, data.sharedBudgets(), "uploads_by_address"),
      authorizeByAddress(options.authorizePerAddress, data.sharedBudgets(), "authorize_by_address"),
      workers(std::max(1, options.workers)),
      proxies(std::move(options.trustedProxies)),
      requestLog(std::move(options.requestLog)),
      requireReplay(options.requireReplay) {
    // Filled in before the verifier is built, and also used by the error message below.
    if (options.replays.checker.empty()) options.replays.checker = defaultReplayChecker();
    checks = std::make_unique<ReplayVerifier>(options.replays, options.replaySpool);
    // With requireReplay an upload is written only after its check passes, so a checker that
    // cannot run stops the service at start-up.
    if (requireReplay && !checks->checkerRunnable())
        throw std::runtime_error("--require-replay needs a replay checker, and " + options.replays.checker +
                                 " cannot be run");
    // True when exactly one of the two is given. Neither means plain HTTP, both mean HTTPS.
    if (options.certFile.empty() != options.keyFile.empty())
        throw std::runtime_error("HTTPS needs both a certificate and a private key");
    if (!options.certFile.empty()) {
        auto tlsServer = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
        // The SSLServer constructor does not throw on an unusable certificate or key; is_valid()
        // is where that shows.
        if (!tlsServer->is_valid())
            throw std::runtime_error("cannot use the certificate " + options.certFile + " with key " + options.keyFile);
        http = std::move(tlsServer);
        secure = true;
    } else {
        http = std::make_unique<httplib::Server>();
    }
    // The library has one limit for all routes, so it gets the largest; the pre-routing hook below
    // holds the other paths to kMaxPayload.
    http->set_payload_max_length(kMaxUploadPayload);
    // Answers go out at once instead of waiting on the peer's delayed acknowledgement.
    http->set_tcp_nodelay(true);
    // Reuse of the address after a restart, but never a second service sharing a port in use.
    http->set_socket_options([this](socket_t sock) {
        // The library calls this while it creates the socket, before binding. The descriptor is
        // kept because widenBacklog() and stop() act on the socket directly.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    // A kept-alive connection occupies a pool thread for as long as it lasts, so the idle time and
    // the number of requests it may carry are both bounded.
    http->set_keep_alive_timeout(kKeepAliveSeconds);
    http->set_keep_alive_max_count(1000);
    // A silent or trickling client loses its connection after this, so it cannot hold a worker.
    http->set_read_timeout(kReadTimeoutSeconds, 0);
    http->set_write_timeout(5, 0);
    const int pool = workers;
    // The library takes ownership of the queue and deletes it, hence the bare `new`. The
    // constructor's initialiser has already raised the pool size to at least 1.
    http->new_task_queue = [pool] { return new httplib::ThreadPool(std::size_t(pool)); };
    // Bodies are judged by their announced size before a byte of them is read.
    http->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        // The request stays on this thread until the logger runs, so `answered()` can read the
        // time back from the thread_local.
        requestStart = std::chrono::steady_clock::now();
        auto refuse = [&](int status, const std::string& why) {
            answer(res, status, why);
            res.set_header("Connection", "close");   // the unread body must not be taken for a request
            return httplib::Server::HandlerResponse::Handled;
        };
        if (req.headers.size() > kMaxHeaders) return refuse(431, "Too many header lines");
        const bool hasBody = req.method == "POST" || req.method == "PUT" || req.method == "PATCH";
        // A chunked body does not announce its size, so the caps below could not be applied to it.
        // This holds for every method, GET included.
        if (req.has_header("Transfer-Encoding"))
            return refuse(411, "A body must come with a Content-Length (chunked bodies are not taken)");
        // A GET may announce a body too, which the library would read whole before its handler ran.
        if (hasBody || req.has_header("Content-Length")) {
            if (!req.has_header("Content-Length")) return refuse(411, "A body must come with a Content-Length");
            const std::string length = req.get_header_value("Content-Length");
            std::size_t bytes = 0;
            // Twelve digits at most keep an accepted value below 10^12, which fits a 64-bit
            // size_t. In a longer text `bytes` may wrap, but `number` is already false and the
            // value goes unused.
            bool number = !length.empty() && length.size() <= 12;
            for (char c : length) {
                if (c < '0' || c > '9') number = false;
                else bytes = bytes * 10 + std::size_t(c - '0');
            }
            if (!number) return refuse(400, "Content-Length must be a whole number");
            // Only an upload carries replays.
            const std::size_t cap = req.path == "/entry/upload" ? kMaxUploadPayload : kMaxPayload;
            // A body of exactly `cap` bytes is allowed. The caps cover the whole body, multipart
            // boundaries and part headers included.
            if (bytes > cap) return refuse(413, "A body may be at most " + std::to_string(cap) + " bytes");
        }
        // Unhandled passes the request on to its route; Handled, from `refuse`, ends it here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Catches what a handler throws, such as a failure in newUserGuid(). The exception's own text
    // does not go to the client.
    http->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        answer(res, 500, "Internal Server Error");
    });
    http->set_post_routing_handler([this](const httplib::Request&, httplib::Response& res) {
        // Set by stop(): without this header a kept-alive client could go on sending requests, and
        // the join in stop() would wait for it.
        if (draining) res.set_header("Connection", "close");
    });
    http->set_logger([this](const httplib::Request& req, const httplib::Response& res) { answered(req, res); });
    routes();
}

// The serving thread uses the members of this object, so it has to end before they are destroyed;
// destroying a std::thread that is still joinable would also terminate the program.
LeaderboardService::~LeaderboardService() { stop(); }

// Binds, then serves on a background thread. Returns the port, which for port 0 is the one the
// system picked, or -1 if it could not be bound.
int LeaderboardService::start(const std::string& host, int port) {
    // Joins an earlier serving thread first: assigning to a joinable std::thread further down
    // would terminate the program.
    stop();
    const int bound = port == 0 ? http->bind_to_any_port(host) : (http->bind_to_port(host, port) ? port : -1);
    if (bound < 0) return -1;
    // Has to come after the bind, which is what sets `listening`.
    widenBacklog();
    serving = std::thread([this] { http->listen_after_bind(); });
    // The socket already listens, so clients can connect at once; stop() only takes hold once the
    // accept loop runs, hence the wait for it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http->is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    return bound;
}

// The same binding as start(), but it serves on the calling thread and returns only when serving
// ends. `serving` stays empty, so stop() from another thread takes its second way, http->stop().
bool LeaderboardService::run(const std::string& host, int port) {
    const int bound = port == 0 ? http->bind_to_any_port(host) : (http->bind_to_port(host, port) ? port : -1);
    if (bound < 0) return false;
    widenBacklog();
    return http->listen_after_bind();
}

void LeaderboardService::widenBacklog() {
    // The library listens with a queue of 5 pending connections; a burst of clients (or of slow
    // ones) would have the kernel drop their handshakes and retry a second later. Listening again
    // on the same socket only widens the queue.
    if (listening >= 0) ::listen(listening, SOMAXCONN);
}

void LeaderboardService::stop() {
    // This way is only for a service begun with start(), whose thread can be joined here.
    if (serving.joinable() && listening >= 0) {
        // No new connections, while every one accepted is still served: the library's own stop
        // would drop a connection it accepted a moment before and had not begun to read. Answers
        // from here on close their connection, so kept-alive ones end after the request in flight.
        draining = true;
        ::shutdown(listening, SHUT_RDWR);
        // Returns once the accept loop has ended and the pool has finished the connections it had
        // taken.
        serving.join();
        return;
    }
    // Reached after run(), when nothing was started, or on a repeated call: the first one joined
    // the thread, so it is no longer joinable.
    if (http) http->stop();
    if (serving.joinable()) serving.join();
}

// The address that the limiters and the log use. X-Forwarded-For counts only when the direct peer
// is a listed proxy, as any other client could write what it likes there.
std::string LeaderboardService::clientAddress(const httplib::Request& req) const {
    // An exact text comparison, so a proxy has to be listed in the form in which the library
    // reports the peer's address.
    if (std::find(proxies.begin(), proxies.end(), req.remote_addr) == proxies.end()) return req.remote_addr;
    const std::string forwarded = req.get_header_value("X-Forwarded-For");
    if (forwarded.empty()) return req.remote_addr;
    // The proxy appends the address it saw last; anything before it came from the client.
    std::string last = forwarded.substr(forwarded.rfind(',') == std::string::npos ? 0 : forwarded.rfind(',') + 1);
    // From "one, two" the part after the last comma is " two"; first is 1 and end is 3, which
    // gives "two". If only blanks follow the comma, the peer's own address is used.
    const auto first = last.find_first_not_of(" \t");
    const auto end = last.find_last_not_of(" \t");
    return first == std::string::npos ? req.remote_addr : last.substr(first, end - first + 1);
}

void LeaderboardService::answered(const httplib::Request& req, const httplib::Response& res) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - requestStart).count();
    // Counted whether or not there is a request log; the early return below skips only the log
    // line.
    counts.record(req.path, res.status, seconds);
    if (!requestLog) return;
    char took[32];
    std::snprintf(took, sizeof took, "%.2f ms", seconds * 1000.0);
    // What came from the client is cut and its control characters dropped before it is logged.
    auto printable = [](const std::string& text) {
        // The cut to 200 comes before the filter, so it limits the bytes looked at. Bytes above
        // 0x7F are kept. Dropping line breaks keeps a request to a single log line.
        std::string out;
        for (char c : text.substr(0, 200))
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
        return out;
    };
    requestLog(printable(clientAddress(req)) + " " + printable(req.method) + " " + printable(req.path) + " " +
               std::to_string(res.status) + " " + took);
}

// True means that the 429 answer is already written and the caller must return without touching
// the response. `take` gives the seconds to wait, 0 when the request may go on.
bool LeaderboardService::limited(RateLimiter& limiter, const std::string& key, httplib::Response& res) {
    const int wait = limiter.take(key);
    if (wait == 0) return false;
    res.set_header("Retry-After", std::to_string(wait));
    answer(res, 429, "Too many requests; try again in " + std::to_string(wait) + " s");
    return true;
}

// The form is taken by value, so filling in the replay bytes below leaves the caller's form with
// its empty placeholders.
void LeaderboardService::notice(const httplib::Request& req, Form form, const SpooledReplays* replays) {
    if (!observe) return;
    // The replays went to files as they came; the observer sees their bytes in their places.
    if (replays) {
        // readForm adds one placeholder for each spool file it begins, in the same order, so the
        // nth "replay" field belongs to the nth file. On routes that take no replays the count is
        // 0 and a field of that name keeps its text.
        std::size_t next = 0;
        for (auto& [name, value] : form)
            if (name == "replay" && next < replays->count()) {
                std::ifstream in(replays->files()[next++], std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                value = bytes.str();
            }
    }
    observe(ReceivedRequest{req.method, req.target, std::move(form)});
}

void LeaderboardService::logLine(const std::string& line) {
    if (requestLog) requestLog(line);
}

// Hands the replays to the verifier; false means they were not taken, which the upload route
// answers as busy. What happens to the upload on each outcome is settled in the callback.
bool LeaderboardService::checkReplays(SpooledReplays& replays, const std::string& publicKey, const std::string& guid,
                                      const std::string* submission, const std::string& username, int score,
                                      const std::string& extra, std::int64_t now) {
    const bool held = requireReplay;
    // Copied because `submission` points into the request's form, which may be gone when the
    // callback runs. An empty id can stand for none, as the route refuses an empty submissionId.
    const std::string id = submission ? *submission : std::string();
    const auto queued = std::chrono::steady_clock::now();
    // `[=, this]` copies the strings behind the reference parameters, so the callback does not
    // depend on the request. It does use the service itself, through `this`.
    return checks->submit(replays, score, [=, this](ReplayOutcome outcome) {
        counts.replayCheck(outcomeName(outcome));
        const bool passed = outcome == ReplayOutcome::Verified;
        if (held && passed) {
            // The id is claimed only now: a resend while the first was being checked is checked
            // too, and then finds it taken.
            if (id.empty())
                data.upload(publicKey, guid, username, score, extra, now, true);
            else
                data.uploadOnce(publicKey, guid, id, username, score, extra, now, true);
        } else if (held) {
            // Nothing was stored for a held upload, so there is nothing to undo; the client's
            // answer said only that it was held.
            counts.heldUploadDropped();
        } else if (passed) {
            // Without requireReplay the route stored the entry before submitting the check, so a
            // pass only marks it. Any other outcome leaves the entry standing, unverified.
            data.markVerified(publicKey, guid, score);
        }
        char took[32];
        // Measured from before submit(), so time spent waiting for a checker is included.
        std::snprintf(took, sizeof took, "%.0f ms",
                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - queued).count());
        logLine(std::string("replay check ") + outcomeName(outcome) + (held && !passed ? ", upload dropped " : " ") +
                took);
    });
}

// The helper lambdas are locals of this function, so the handlers capture them by copy; a
// reference would dangle once it returns.
void LeaderboardService::routes() {
    // The defaults are the answer for a body that is no multipart form, and for one that breaks
    // off or cannot be parsed, where no callback sets a reason.
    struct Refusal {
        int status = 400;
        std::string why = "Expected a multipart form";
    };
    // Reads a multipart form's text fields in the order they were sent. With `replays` (an
    // upload), its "replay" fields go to files in the spool as they arrive, a placeholder keeping
    // their place in `form`; `refusal` says why reading stopped.
    auto readForm = [this](const httplib::Request& req, const httplib::ContentReader& reader, Form& form,
                           SpooledReplays* replays, Refusal& refusal) {
        if (!req.is_multipart_form_data()) return false;
        // Shared by the two callbacks: the first runs at the start of each part and sets it, the
        // second then receives that part's bytes, possibly in several pieces.
        bool inReplay = false;
        std::size_t textFields = 0, textBytes = 0;
        const bool read = reader(
            [&](const httplib::MultipartFormData& part) {
                inReplay = replays && part.name == "replay";
                if (inReplay) {
                    if (replays->count() >= kMaxReplays) {
                        refusal = {413, "An upload may carry at most " + std::to_string(kMaxReplays) + " replays"};
                        return false;
                    }
                    if (!replays->begin(checks->spool())) {
                        refusal = {503, "The replays cannot be kept now; try again later"};
                        return false;
                    }
                } else if (++textFields > kMaxFormFields) {
                    refusal = {400, "A form may have at most " + std::to_string(kMaxFormFields) + " fields"};
                    return false;
                }
                // Added only after the checks above, so `form` has no placeholder for a replay
                // that was refused or could not be begun.
                form.emplace_back(part.name, std::string());
                return true;
            },
            [&](const char* bytes, std::size_t length) {
                if (inReplay) {
                    // Tested before writing, so a spool file does not grow past the limit, however
                    // the bytes are split into pieces.
                    if (replays->lastSize() + length > kMaxReplayBytes) {
                        refusal = {413, "A replay may be at most " + std::to_string(kMaxReplayBytes) + " bytes"};
                        return false;
                    }
                    if (!replays->append(bytes, length)) {
                        refusal = {503, "The replays cannot be kept now; try again later"};
                        return false;
                    }
                    return true;
                }
                // A total over all text fields. It is needed because the pre-routing cap for an
                // upload leaves room for replays, and these fields are held in memory.
                textBytes += length;
                if (textBytes > kMaxPayload) {
                    refusal = {413, "The text fields of a form may be at most " + std::to_string(kMaxPayload) + " bytes"};
                    return false;
                }
                // The last field is the part now being read, as the first callback has just added
                // it.
                form.back().second.append(bytes, length);
                return true;
            });
        if (!read) return false;
        // Can be told only after the whole body has been read, since a part without content may
        // never reach the second callback.
        if (replays && replays->anyEmpty()) {
            refusal = {400, "A replay field is empty"};
            return false;
        }
        return true;
    };
    // The identifier of a form, when it is one the service issued.
    auto knownUser = [this](const Form& form) -> const std::string* {
        // The cheap text check comes before the database lookup. Missing, malformed and unknown
        // identifiers all give nullptr, so the routes answer each of them with the same 401.
        const std::string* guid = field(form, "userGuid");
        return guid && isGuidText(*guid) && data.hasUser(*guid) ? guid : nullptr;
    };

    // Browsers get the public page; every other client keeps the one plain line it always had.
    http->Get("/", [this](const httplib::Request& req, httplib::Response& res) {
        notice(req);
        if (req.get_header_value("Accept").find("text/html") == std::string::npos)
            return answer(res, 200, "ironwing leaderboard");
        PublicPage page;
        page.tables = data.tables();
        const std::string asked = req.get_param_value("table");
        if (!asked.empty() && !isPublicKey(asked)) return answer(res, 400, kBadPublicKey);
        int entries = 0;
        // A requested table is matched by key; with none requested the first table is taken, and
        // the empty-table test keeps later ones from replacing it.
        for (const TableSummary& t : page.tables)
            if (t.publicKey == asked || (asked.empty() && page.table.empty())) {
                page.table = t.publicKey;
                entries = t.entries;
            }
        if (!asked.empty() && page.table.empty()) page.table = asked;  // a table without entries yet
        // Rounds up: with 20 rows a page, 41 entries would give (41 + 19) / 20 = 3. No entries
        // still count as one page.
        page.pages = std::max(1, (entries + kPageRows - 1) / kPageRows);
        const std::string pageText = req.get_param_value("page");
        // A page past the last one is not refused; it simply shows no rows. The upper bound limits
        // the skip worked out below.
        if (!pageText.empty() && (!parseInt(pageText, page.page) || page.page < 1 || page.page > kMaxPage))
            return answer(res, 400, "page must be a whole number from 1 to " + std::to_string(kMaxPage));
        if (!page.table.empty()) {
            EntryQuery q;
            q.publicKey = page.table;
            q.skip = (page.page - 1) * kPageRows;
            q.take = kPageRows;
            q.now = unixNow();
            page.rows = data.entries(q);
            // Runs parallel to page.rows: index n in both is the same entry.
            for (const StoredEntry& e : page.rows) page.verified.push_back(e.verified);
        }
        res.status = 200;
        res.set_content(renderPublicPage(page), "text/html; charset=utf-8");
        // Names are escaped; the policy is a second line of defence: no script runs on this page.
        res.set_header("Content-Security-Policy",
                       "default-src 'none'; style-src 'self'; base-uri 'none'; form-action 'none'; "
                       "frame-ancestors 'none'");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
    });

    // A route of its own because the page's policy allows styles from 'self' only, so a style
    // block inside the page would be ignored.
    http->Get("/style.css", [](const httplib::Request&, httplib::Response& res) {
        res.status = 200;
        res.set_content(publicPageStyle(), "text/css; charset=utf-8");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Cache-Control", "max-age=3600");
    });

    http->Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
        // Asks the database too, so a service that runs but cannot reach its data reports 503.
        if (data.healthy())
            answer(res, 200, "ok");
        else
            answer(res, 503, "the database does not answer");
    });

    http->Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
        res.status = 200;
        res.set_content(counts.text(), "text/plain; version=0.0.4; charset=utf-8");
    });

    http->Get("/authorize", [this](const httplib::Request& req, httplib::Response& res) {
        notice(req);
        // Each success adds a user to the database, so the limit is applied before an identifier
        // is made.
        if (limited(authorizeByAddress, clientAddress(req), res)) return;
        const std::string guid = newUserGuid();
        // Stored before it is sent: the form routes accept only identifiers that `data` knows.
        data.addUser(guid, unixNow());
        answer(res, 200, guid);
    });

    http->Get("/get", [this](const httplib::Request& req, httplib::Response& res) {
        notice(req);
        EntryQuery q;
        q.publicKey = req.get_param_value("publicKey");
        if (!isPublicKey(q.publicKey)) return answer(res, 400, kBadPublicKey);
        q.username = req.get_param_value("username");
        if (!q.username.empty()) {
            std::string why;
            // Put through the same normalising as an uploaded name, so that both are compared in
            // the same form.
            const std::optional<std::string> name = normalizeUsername(q.username, why);
            if (!name) return answer(res, 400, why);
            q.username = *name;
        }
        if (!countParam(req, "skip", q.skip) || !countParam(req, "take", q.take))
            return answer(res, 400, "skip and take must be whole numbers of 0 or more");
        if (!countParam(req, "timePeriod", q.timePeriodDays) ||
            (q.timePeriodDays != 0 && q.timePeriodDays != 1 && q.timePeriodDays != 7 && q.timePeriodDays != 30 &&
             q.timePeriodDays != 365))
            return answer(res, 400, "timePeriod must be 0, 1, 7, 30 or 365");
        q.now = unixNow();
        // Not validated, because it is only compared with the stored identifiers in entryJson; a
        // wrong one just means that no entry shows its UserGuid.
        const std::string asking = req.get_param_value("userGuid");
        // Made an array explicitly: a default json value is null, and a table without entries
        // should give [].
        nlohmann::json list = nlohmann::json::array();
        for (const StoredEntry& e : data.entries(q)) list.push_back(entryJson(e, asking));
        answerJson(res, list);
    });

    // A form route: the form is read and noticed before anything is checked, and a body that is no
    // multipart form is turned away before `handle` sees it.
    auto formRoute = [this, readForm](const std::string& path, auto handle) {
        // The overload with a content reader runs the handler before the body is read, which lets
        // readForm stream replays to files instead of holding the whole body in memory.
        http->Post(path, [this, readForm, handle, path](const httplib::Request& req, httplib::Response& res,
                                                        const httplib::ContentReader& reader) {
            Form form;
            SpooledReplays replays;
            Refusal refusal;
            const bool takesReplays = path == "/entry/upload";
            const bool read = readForm(req, reader, form, takesReplays ? &replays : nullptr, refusal);
            // Also called when reading failed; the observer then gets the fields that had arrived
            // by then.
            notice(req, form, &replays);
            if (!read) {
                res.set_header("Connection", "close");   // the rest of the body was never read
                // The 503 refusals come from the spool, which may have room again later; the
                // others would fail the same way on a retry.
                if (refusal.status == 503) res.set_header("Retry-After", "60");
                return answer(res, refusal.status, refusal.why);
            }
            handle(req, form, replays, res);
        });
    };

    // The order is the address limit, the form's own checks, the user lookup, the identifier's
    // limit, and only then a write or a replay check.
    formRoute("/entry/upload", [this, knownUser](const httplib::Request& req, const Form& form,
                                                 SpooledReplays& replays, httplib::Response& res) {
        if (limited(uploadsByAddress, clientAddress(req), res)) return;
        const std::string* key = field(form, "publicKey");
        const std::string* rawName = field(form, "username");
        const std::string* scoreText = field(form, "score");
        const std::string* extra = field(form, "extra");
        int score = 0;
        if (!key || !isPublicKey(*key)) return answer(res, 400, kBadPublicKey);
        // The reason for a form without a username field, where normalizeUsername is never called
        // to give one.
        std::string why = "Invalid username: missing";
        const std::optional<std::string> name = rawName ? normalizeUsername(*rawName, why) : std::nullopt;
        if (!name) return answer(res, 400, why);
        if (!scoreText || !parseInt(*scoreText, score)) return answer(res, 400, "score must be a whole number");
        if (score < 0 || score > kMaxScore)
            return answer(res, 400, "score must be between 0 and " + std::to_string(kMaxScore));
        // The field may be absent. Its size is limited in bytes; a text never has more code points
        // than bytes, so the second use of the limit cannot refuse anything further.
        if (extra && (extra->size() > kMaxExtraBytes || !isUtf8(*extra, kMaxExtraBytes, false)))
            return answer(res, 400, "Invalid extra");
        const std::string* guid = knownUser(form);
        if (!guid) return answer(res, 401, "Unknown user");
        const std::string* submission = field(form, "submissionId");
        if (submission && !isGuidText(*submission))
            return answer(res, 400, "submissionId must be 1 to 64 printable characters");
        if (requireReplay && replays.count() == 0)
            return answer(res, 400, "This service keeps verified scores only: an upload must carry the run's replays");
        // Comes after the checks above, so a malformed upload does not use up the identifier's
        // allowance.
        if (limited(uploadsByGuid, *guid, res)) return;
        const std::int64_t now = unixNow();
        const std::string extraText = extra ? *extra : std::string();
        if (requireReplay) {
            // Held out of the tables until its replays pass.
            if (!checkReplays(replays, *key, *guid, submission, *name, score, extraText, now)) {
                // Nothing has been stored and the submission id is not yet claimed, so the client
                // can send the same upload again.
                counts.replaysTurnedAway();
                res.set_header("Retry-After", "60");
                return answer(res, 503, "The replay checks are busy; try again later");
            }
            return answer(res, 200, "OK (held until its replays are verified)");
        }
        // A repeated id is an upload whose answer the client lost: it is taken as done already.
        if (!submission)
            data.upload(*key, *guid, *name, score, extraText, now);
        else if (!data.uploadOnce(*key, *guid, *submission, *name, score, extraText, now))
            return answer(res, 200, "OK (already received)");
        // Only a newly stored upload gets here; a repeated id was answered above and its replays
        // are not checked again. The score stays even when the checks are busy, so the answer is
        // still 200.
        if (replays.count() > 0 && !checkReplays(replays, *key, *guid, submission, *name, score, extraText, now)) {
            counts.replaysTurnedAway();
            return answer(res, 200, "OK (not verified: the replay checks are busy)");
        }
        answer(res, 200, "OK");
    });

    formRoute("/entry/update-username", [this, knownUser](const httplib::Request&, const Form& form,
                                                          SpooledReplays&, httplib::Response& res) {
        const std::string* key = field(form, "publicKey");
        const std::string* rawName = field(form, "username");
        if (!key || !isPublicKey(*key)) return answer(res, 400, kBadPublicKey);
        std::string why = "Invalid username: missing";
        const std::optional<std::string> name = rawName ? normalizeUsername(*rawName, why) : std::nullopt;
        if (!name) return answer(res, 400, why);
        const std::string* guid = knownUser(form);
        if (!guid) return answer(res, 401, "Unknown user");
        // An entry is found by table and identifier together; false means this user has none in
        // that table.
        if (!data.renameEntry(*key, *guid, *name)) return answer(res, 404, "No entry");
        answer(res, 200, "OK");
    });

    formRoute("/entry/delete", [this, knownUser](const httplib::Request&, const Form& form,
                                                 SpooledReplays&, httplib::Response& res) {
        const std::string* key = field(form, "publicKey");
        if (!key || !isPublicKey(*key)) return answer(res, 400, kBadPublicKey);
        const std::string* guid = knownUser(form);
        if (!guid) return answer(res, 401, "Unknown user");
        // A second delete of the same entry finds nothing and gets the 404.
        if (!data.deleteEntry(*key, *guid)) return answer(res, 404, "No entry");
        answer(res, 200, "OK");
    });

    http->Get("/entry/get", [this](const httplib::Request& req, httplib::Response& res) {
        notice(req);
        const std::string key = req.get_param_value("publicKey");
        const std::string guid = req.get_param_value("userGuid");
        if (!isPublicKey(key)) return answer(res, 400, kBadPublicKey);
        // Only the form of the identifier is checked, without a user lookup, so a well-formed but
        // unknown one ends in the 404 below instead of a 401.
        if (!isGuidText(guid)) return answer(res, 401, "Unknown user");
        const auto entry = data.entryOf(key, guid);
        if (!entry) return answer(res, 404, "No entry");
        // The requested identifier is passed as the asking one too, so the entry counts as the
        // reader's own and shows its UserGuid.
        answerJson(res, entryJson(*entry, guid));
    });
}

}  // namespace iw::server
