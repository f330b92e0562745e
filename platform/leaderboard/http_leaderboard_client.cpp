/*
 * Talks to an online leaderboard over HTTP without holding up the game: public calls turn into
 * jobs, one worker thread performs them with libcurl, and endFrame runs their callbacks on the
 * caller's thread. The job and result lists, the busy count and the stop flag are shared under one
 * lock; the identifier, the upload queue and the retry timers belong to the thread that calls
 * endFrame. Uploads wait in a queue kept in the world's store and go out one at a time, oldest
 * first, once the service has given this installation an identifier. endFrame must run regularly,
 * since it delivers answers and counts down the retry waits.
 */
#include "platform/leaderboard/http_leaderboard_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/leaderboard/http_status.h"

namespace iw {

namespace {

// 1,048,576 bytes, the 1 MiB named in the failure text that perform gives for a larger answer.
constexpr std::size_t kMaxResponseBytes = 1 << 20;
constexpr std::size_t kMaxUserGuidBytes = 256;

// libcurl's global set-up has to happen before its other calls and at most once however many
// clients exist, so the constructor calls this before it starts the worker.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The identifier as sent, without the white space (a trailing newline) around it.
std::string trimmed(const std::string& text) {
    // Takes unsigned char because a negative char, such as a byte of UTF-8 text, should be
    // compared as its byte value.
    const auto space = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t from = 0, to = text.size();
    while (from < to && space(static_cast<unsigned char>(text[from]))) ++from;
    while (to > from && space(static_cast<unsigned char>(text[to - 1]))) --to;
    return text.substr(from, to - from);
}

// http is allowed only to this machine, for a service run locally without a certificate.
bool isLoopbackHttp(std::string_view url) {
    if (!startsWith(url, "http://")) return false;
    std::string_view rest = url.substr(7);
    for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"})
        if (startsWith(rest, host) && (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/'))
            return true;
    return false;
}

// A plausible identifier: non-empty, not huge, printable ASCII.
bool isUserGuid(const std::string& text) {
    if (text.empty() || text.size() > kMaxUserGuidBytes) return false;
    // Accepts 0x21 to 0x7E, so a space inside is refused as well; white space at the ends must be
    // trimmed off before the check, as authorize does.
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

// Reads an integer that may be absent: a missing or null key keeps the value in `out` and counts
// as success. A fraction, a string or a number outside T's range returns false rather than being
// cut to fit; with a 32-bit int, 2147483648 is refused.
template <class T>
bool readNumber(const nlohmann::json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    // The JSON library stores non-negative integers it parses as unsigned, so values above the
    // signed 64-bit range are compared here without wrapping round.
    if (it->is_number_unsigned()) {
        const auto v = it->template get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    const auto v = it->template get<std::int64_t>();
    // The upper limit is compared as unsigned, and only for positive values, because a negative
    // one converted to unsigned would look huge.
    if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
        return false;
    out = static_cast<T>(v);
    return true;
}

// Follows readNumber's rule: a missing or null key leaves `out` as it was and succeeds, and only a
// value of another type fails. A caller that needs the text has to check for empty itself, as
// loadQueue does for the id.
bool readText(const nlohmann::json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// A flag a row may lack: rows of a service from before it, or with anything but true, stay
// unverified; the mark is a nicety, never a reason to lose the table.
bool readFlag(const nlohmann::json& object, const char* key, bool& out) {
    auto it = object.find(key);
    out = it != object.end() && it->is_boolean() && it->get<bool>();
    return true;
}

// The table as the service sends it: a JSON array of entry objects, read as the value of "entries".
bool parseEntries(const std::string& body, std::vector<LeaderboardEntry>& out) {
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
    // tests.
    const nlohmann::json doc = nlohmann::json::parse("{\"entries\":" + body + "}", nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc["entries"].is_array()) return false;
    for (const nlohmann::json& item : doc["entries"]) {
        if (!item.is_object()) return false;
        LeaderboardEntry e;
        // Absent fields keep the entry's defaults, but one field of the wrong type fails the whole
        // table. Rows read before it are still in `out`, so callers must look at the result first.
        if (!readText(item, "Username", e.Username) || !readNumber(item, "Score", e.Score) ||
            !readNumber(item, "Date", e.Date) || !readText(item, "Extra", e.Extra) ||
            !readNumber(item, "Rank", e.Rank) || !readText(item, "UserGuid", e.UserGuid) ||
            !readFlag(item, "Verified", e.Verified))
            return false;
        out.push_back(std::move(e));
    }
    return true;
}

// A random 128-bit id in the 8-4-4-4-12 hexadecimal form: unique per upload, not a secret.
std::string newSubmissionId() {
    static std::mutex guard;
    static std::random_device device;
    static constexpr char hex[] = "0123456789abcdef";
    std::lock_guard hold(guard);
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Hyphens go before bytes 4, 6, 8 and 10, which splits the 16 bytes 4-2-2-2-6 and gives
        // the digit groups 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        const unsigned byte = device() & 0xFF;
        out += hex[byte >> 4];
        out += hex[byte & 0x0F];
    }
    return out;
}

// Replays are bytes; the saved queue is JSON text, so they are kept there in base64.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four 6-bit digits, filling a short last group
// with '='. The single byte 0x4D becomes 0x4D0000, whose first two digits are 19 and 16, giving
// "TQ==".
std::string toBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // A group of n bytes needs n + 1 digits, hence k <= n; the remaining places are padding.
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kBase64[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// The strict reverse of toBase64: the length must be a multiple of four, and line breaks or other
// foreign characters fail. "TQ==" gathers 19 and 16, shifts twice more for the padding to reach
// 0x4D0000, and yields the one byte 0x4D. On failure `out` may hold part of the data.
bool fromBase64(const std::string& text, std::string& out) {
    if (text.size() % 4 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr also finds the terminating zero of the table, so a zero byte in the text has
            // to be excluded before the search.
            const char* at = c ? std::strchr(kBase64, c) : nullptr;
            // Padding is accepted only in the last two places of the last group; once it has
            // begun, the `!pad` test below refuses any further digit.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
                v <<= 6;
            } else if (at && !pad) {
                v = (v << 6) | std::uint32_t(at - kBase64);
            } else {
                return false;
            }
        }
        for (int k = 0; k < 3 - pad; ++k) out += char((v >> (16 - 8 * k)) & 0xFF);
    }
    return true;
}

// Statuses that say the service could not be reached or asks for later, rather than a refusal.
bool tryAgainLater(long status) {
    // 0 is the status perform leaves when no answer came. Every status not listed, 500 included,
    // makes uploadAnswered take the upload off the queue for good, apart from its single second
    // try after a 401.
    return status == 0 || status == 408 || status == 429 || status == 502 || status == 503 || status == 504;
}

}  // namespace

// Works byte by byte, so a UTF-8 character becomes several escapes; a space becomes "%20" and '/'
// (0x2F) becomes "%2F".
std::string urlEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

HttpLeaderboardClient::HttpLeaderboardClient(World& w, LeaderboardClientSettings s)
    : world(w), settings(std::move(s)), abort(std::make_shared<std::atomic<bool>>(false)) {
    initCurlOnce();
    // Trailing slashes go because each request appends a path that starts with one.
    base = settings.baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    usableBase = startsWith(base, "https://") || isLoopbackHttp(base);
    if (!usableBase) world.log().error("Leaderboard: the service address must use https; nothing will be sent");
    // Started last, after the settings and the abort flag that the worker reads have been set up.
    worker = std::thread([this] { work(); });
}

// Stops the worker without waiting for the transfer in hand to finish: the abort flag makes curl's
// progress callback end it. Jobs not yet started and results not yet delivered are dropped, and
// their callbacks do not run.
HttpLeaderboardClient::~HttpLeaderboardClient() {
    {
        // The flag changes under the lock so that the worker cannot test it, miss the change and
        // then sleep through the notification.
        std::lock_guard hold(lock);
        stopping = true;
        jobs.clear();
    }
    abort->store(true);
    wake.notify_all();
    worker.join();
}

// Returns the cached identifier, or the stored one if it looks plausible; empty means authorize
// still has to obtain one.
const std::string& HttpLeaderboardClient::userGuid() {
    // Read late: the game may swap in its saved store after the client was made.
    if (guid.empty()) {
        const std::string stored = world.store().getString(kUserGuidKey);
        if (isUserGuid(stored)) guid = stored;
    }
    return guid;
}

// The client's heartbeat. It delivers finished requests, lets the upload wait run down, starts the
// next upload if it may go, and asks for an identifier when there is none and no request for one
// is under way.
void HttpLeaderboardClient::endFrame() {
    std::deque<Finished> ready;
    {
        std::lock_guard hold(lock);
        // Swapped out so that callbacks run without the lock, which they need themselves when they
        // call send. A result added by a callback waits for the next frame.
        ready.swap(results);
    }
    for (Finished& f : ready) f.deliver(f.response);

    // An earlier run's queue goes out as soon as the service answers.
    loadQueue();
    if (uploadRetryPending) {
        // Unscaled time keeps the waits in real seconds when the game is slowed or paused.
        sinceUploadFailure += world.unscaledDeltaTime();
        if (sinceUploadFailure >= uploadRetryDelay) uploadRetryPending = false;
    }
    sendNext();

    if (!userGuid().empty() || authorizing) return;
    if (retryPending) {
        sinceFailure += world.unscaledDeltaTime();
        if (sinceFailure < retryDelay) return;
    }
    authorize();
}

// Asks for an identifier and stores it. Success resets the wait and sends the first queued upload
// straight away; failure sets up the next try, which endFrame starts when the wait is over.
void HttpLeaderboardClient::authorize() {
    authorizing = true;
    retryPending = false;
    send({base + "/authorize", false, {}}, [this](const Response& r) {
        authorizing = false;
        const std::string answer = trimmed(r.body);
        if (r.status == 200 && isUserGuid(answer)) {
            guid = answer;
            world.store().setString(kUserGuidKey, guid);
            retryDelay = kAuthorizeRetrySeconds;
            authorizeFailed = false;
            lastFailure.clear();
            sendNext();
            return;
        }
        if (r.status == 200)
            logOnce("Leaderboard: the service answered without a usable user identifier");
        else
            logFailure(r);
        // The first retry comes soon; a service that stays away is asked less and less often.
        if (authorizeFailed) retryDelay = std::min(retryDelay * 2, kAuthorizeRetryMaxSeconds);
        authorizeFailed = true;
        retryPending = true;
        sinceFailure = 0;
        // Uploads waiting for the identifier stay queued; their callbacks say they did not go out.
        answerQueued();
    });
}

// Fetches the table, which the worker parses because the request is marked as one. The callback
// gets an empty list on any failure, so it cannot tell a failure from an empty table. The
// identifier may still be empty here; the request does not wait for it.
void HttpLeaderboardClient::requestEntries(const std::string& publicKey, EntriesCallback done) {
    const std::string url = base + "/get?publicKey=" + urlEncode(publicKey) + "&userGuid=" + urlEncode(userGuid()) +
                            "&skip=" + urlEncode("0") + "&take=" + urlEncode("0") + "&username=" + urlEncode("") +
                            "&timePeriod=" + urlEncode("0");
    send({url, false, {}, true}, [this, done = std::move(done)](const Response& r) {
        if (r.status != 200) {
            logFailure(r);
        } else if (!r.readable) {
            logOnce("Leaderboard: the table sent by the service could not be read");
            done({});
            return;
        }
        done(r.status == 200 ? r.entries : std::vector<LeaderboardEntry>{});
    });
}

void HttpLeaderboardClient::requestUpload(const std::string& publicKey, const std::string& username, int score,
                                          UploadCallback done) {
    requestReplayUpload(publicKey, username, score, {}, std::move(done));
}

// Queues a score with its replays and tries to send it at once. The callback gets true when the
// service takes the upload, and false when it is refused, dropped or has to wait; a waiting upload
// can still go out later.
void HttpLeaderboardClient::requestReplayUpload(const std::string& publicKey, const std::string& username, int score,
                                                std::vector<std::string> replays, UploadCallback done) {
    if (!usableBase) {
        // Nothing could ever send it: refused, not queued.
        send({base + "/entry/upload", true, {}}, [this, done = std::move(done)](const Response& r) {
            logFailure(r);
            done(false);
        });
        return;
    }
    // The saved uploads must be in the queue before the new one joins, so that they keep their
    // place ahead of it and saveQueue does not overwrite them.
    loadQueue();
    const bool withinCaps =
        replays.size() <= kMaxReplays &&
        std::all_of(replays.begin(), replays.end(), [](const std::string& r) { return !r.empty() && r.size() <= kMaxReplayBytes; });
    if (!withinCaps) {
        // The service would refuse the whole upload; the score still counts without them.
        logOnce("Leaderboard: the run's replays are over what the service takes; the score is sent without them");
        replays.clear();
    }
    queue.push_back({newSubmissionId(), publicKey, username, std::to_string(score), " ", std::move(replays)});
    capQueuedReplays();
    if (queue.size() > kMaxQueuedUploads) {
        answerUpload(queue.front().id, false);
        queue.erase(queue.begin());
        logOnce("Leaderboard: too many uploads waiting for the service; the oldest was dropped");
    }
    // Stored before anything is sent, so an upload whose answer does not arrive in this run is
    // tried again in the next under the same submission id.
    saveQueue();
    uploadAnswers.emplace_back(queue.back().id, std::move(done));
    // A player's submit is tried at once, not at the end of a retry wait that may last minutes.
    uploadRetryPending = false;
    // Marks the identifier's wait as served, so the next endFrame asks again instead of leaving
    // the upload to sit it out.
    if (retryPending) sinceFailure = retryDelay;
    sendNext();
}

// Keeps the replay bytes held in the queue within their limit by stripping whole uploads of their
// replays, oldest first. If the limit were 6 MiB and the uploads held 3, 0 and 5, the first would
// lose its replays and the 5 left would fit. The scores stay queued, and only the queue in memory
// changes.
void HttpLeaderboardClient::capQueuedReplays() {
    std::size_t held = 0;
    for (const Submission& q : queue)
        for (const std::string& r : q.replays) held += r.size();
    for (Submission& q : queue) {
        if (held <= kMaxQueuedReplayBytes) break;
        if (q.replays.empty()) continue;
        for (const std::string& r : q.replays) held -= r.size();
        q.replays.clear();
        logOnce("Leaderboard: too many replays waiting for the service; an older score goes without its replays");
    }
}

// Reads the stored queue once, on first need. One malformed entry condemns the whole queue. Loaded
// uploads have no callback in this run, so answerUpload finds nothing to call for them.
void HttpLeaderboardClient::loadQueue() {
    if (queueLoaded) return;
    queueLoaded = true;
    const std::string saved = world.store().getString(kUploadQueueKey);
    if (saved.empty()) return;
    const nlohmann::json doc = nlohmann::json::parse(saved, nullptr, false);
    bool readable = doc.is_array();
    if (readable) {
        for (const nlohmann::json& item : doc) {
            Submission q;
            // The id is required because answers are matched to uploads by it; the other fields
            // may be absent and then stay empty.
            if (!item.is_object() || !readText(item, "id", q.id) || !readText(item, "publicKey", q.publicKey) ||
                !readText(item, "username", q.username) || !readText(item, "score", q.score) ||
                !readText(item, "extra", q.extra) || q.id.empty()) {
                readable = false;
                break;
            }
            // Queues saved before replays were sent have none.
            if (auto replays = item.find("replays"); replays != item.end()) {
                readable = replays->is_array() && replays->size() <= kMaxReplays;
                for (const nlohmann::json& r : readable ? *replays : nlohmann::json::array()) {
                    std::string bytes;
                    if (!r.is_string() || !fromBase64(r.get<std::string>(), bytes) || bytes.empty() ||
                        bytes.size() > kMaxReplayBytes) {
                        readable = false;
                        break;
                    }
                    q.replays.push_back(std::move(bytes));
                }
                if (!readable) break;
            }
            queue.push_back(std::move(q));
        }
    }
    if (readable) capQueuedReplays();
    if (!readable) {
        queue.clear();
        world.log().error("Leaderboard: the saved upload queue could not be read; it was dropped");
        // Overwrites the unreadable text with an empty queue, so the next start does not meet it
        // again.
        saveQueue();
    }
}

void HttpLeaderboardClient::saveQueue() {
    nlohmann::json list = nlohmann::json::array();
    for (const Submission& q : queue) {
        nlohmann::json item = {{"id", q.id},       {"publicKey", q.publicKey}, {"username", q.username},
                               {"score", q.score}, {"extra", q.extra}};
        if (!q.replays.empty()) {
            nlohmann::json replays = nlohmann::json::array();
            for (const std::string& r : q.replays) replays.push_back(toBase64(r));
            item["replays"] = std::move(replays);
        }
        list.push_back(std::move(item));
    }
    // An empty queue is stored as an empty string, which loadQueue takes as nothing saved. The
    // replace handler turns invalid UTF-8, say in a user name, into a substitute character where
    // dump would otherwise throw.
    world.store().setString(kUploadQueueKey,
                            queue.empty() ? std::string()
                                          : list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Starts the oldest upload unless one is under way, a retry wait is running or the identifier is
// missing. Those checks let it be called after any change to the queue.
void HttpLeaderboardClient::sendNext() {
    if (uploading || queue.empty() || uploadRetryPending || userGuid().empty()) return;
    uploading = true;
    const Submission& head = queue.front();
    // The service's five fields in their order, then the submission id.
    std::vector<std::pair<std::string, std::string>> form = {{"publicKey", head.publicKey},
                                                             {"username", head.username},
                                                             {"score", head.score},
                                                             {"extra", head.extra},
                                                             {"userGuid", userGuid()},
                                                             {"submissionId", head.id}};
    for (const std::string& replay : head.replays) form.emplace_back("replay", replay);
    send({base + "/entry/upload", true, std::move(form)},
         [this, id = head.id](const Response& r) { uploadAnswered(id, r); });
}

// Settles the upload in flight in one of three ways: a first 401 keeps it until a new identifier
// is known, a passing failure keeps it for a later try, and anything else removes it and moves on
// to the next.
void HttpLeaderboardClient::uploadAnswered(const std::string& id, const Response& r) {
    uploading = false;
    auto it = std::find_if(queue.begin(), queue.end(), [&](const Submission& q) { return q.id == id; });
    // The upload may have been pushed out by the queue limit while it was in flight; its callback
    // has been answered by then.
    if (it == queue.end()) return;
    if (r.status == 401 && !it->reauthorized) {
        // The service does not know our identifier: forget it, get a new one, try once more.
        it->reauthorized = true;
        if (!guid.empty()) {
            guid.clear();
            // The stored copy has to go too, or userGuid would read the rejected identifier back.
            // With none left, endFrame calls authorize.
            world.store().setString(kUserGuidKey, "");
            world.log().info("Leaderboard: the service did not know this installation; asking again");
        }
        return;  // sendNext runs once the new identifier is known
    }
    if (r.status != 200) logFailure(r);
    if (tryAgainLater(r.status)) {
        // Kept, in order: the later uploads wait behind it.
        if (uploadFailed) uploadRetryDelay = std::min(uploadRetryDelay * 2, kAuthorizeRetryMaxSeconds);
        uploadFailed = true;
        uploadRetryPending = true;
        sinceUploadFailure = 0;
        answerQueued();
        return;
    }
    // Answered: taken (200), or refused for good (a bad name, an unknown user twice, ...).
    queue.erase(it);
    saveQueue();
    uploadRetryDelay = kAuthorizeRetrySeconds;
    uploadFailed = false;
    answerUpload(id, r.status == 200);
    sendNext();
}

// Tells every waiting caller that its upload did not go out, though the uploads stay queued. Each
// callback is used up by this, so a later success is not reported to it.
void HttpLeaderboardClient::answerQueued() {
    // Ids first: a callback may queue another upload.
    std::vector<std::string> ids;
    for (const Submission& q : queue) ids.push_back(q.id);
    for (const std::string& id : ids) answerUpload(id, false);
}

// Runs an upload's callback at most once; an id without one is ignored.
void HttpLeaderboardClient::answerUpload(const std::string& id, bool success) {
    auto it = std::find_if(uploadAnswers.begin(), uploadAnswers.end(), [&](const auto& a) { return a.first == id; });
    if (it == uploadAnswers.end()) return;
    // Moved out and erased first, because a callback that queues another upload adds to this list
    // and would invalidate the iterator.
    UploadCallback done = std::move(it->second);
    uploadAnswers.erase(it);
    if (done) done(success);
}

void HttpLeaderboardClient::logFailure(const Response& r) {
    if (r.status == 0) {
        // No answer at all (no connection, a refused certificate, an answer dropped as too large).
        // Keyed by the kind of failure: its text carries timings ("after 1 ms") that differ
        // between attempts that failed alike.
        logOnce("Leaderboard: no answer from the service: " + logSafe(r.failure, kMaxLoggedBodyBytes),
                "no answer " + std::to_string(r.transport));
        return;
    }
    logOnce(httpFailureLine(r.status, r.body));
}

// Suppresses a line only while its key equals the last one logged: failures A, A, B, A are logged
// as A, B, A. A successful authorize clears the key, so the same failure is logged again after a
// recovery.
void HttpLeaderboardClient::logOnce(const std::string& line, const std::string& kind) {
    const std::string& key = kind.empty() ? line : kind;
    if (key == lastFailure) return;
    lastFailure = key;
    world.log().error(line);
}

// Hands a request to the worker. `deliver` is not run from here, even for an unusable address; it
// runs in a later pass of endFrame, so callers can finish their own changes first.
void HttpLeaderboardClient::send(Request request, std::function<void(const Response&)> deliver) {
    if (!usableBase) {
        // Delivered from the frame like any other result.
        std::lock_guard hold(lock);
        Response refused;
        refused.failure = "the service address is not https";
        results.push_back({std::move(deliver), std::move(refused)});
        finished.notify_all();
        return;
    }
    {
        std::lock_guard hold(lock);
        jobs.push_back({std::move(request), std::move(deliver)});
    }
    wake.notify_one();
}

// Waits until a result is ready to deliver, and gives up early when no job is waiting or running,
// as none could then arrive. It does not deliver; that remains endFrame's part.
bool HttpLeaderboardClient::waitForResult(std::chrono::milliseconds limit) {
    std::unique_lock hold(lock);
    finished.wait_for(hold, limit, [&] { return !results.empty() || (jobs.empty() && busy == 0); });
    return !results.empty();
}

int HttpLeaderboardClient::requestsUnderway() {
    std::lock_guard hold(lock);
    // Jobs move between the list, the busy count and the results under the lock, so one in transit
    // is counted once.
    return int(jobs.size() + results.size()) + busy;
}

// The worker's loop: it takes jobs in order and holds the lock except while a request is performed
// and its table parsed, so the game can queue and collect meanwhile.
void HttpLeaderboardClient::work() {
    std::unique_lock hold(lock);
    for (;;) {
        wake.wait(hold, [&] { return stopping || !jobs.empty(); });
        if (stopping) return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        ++busy;
        hold.unlock();
        Response response = perform(job.request);
        // A large table is parsed here, so the frame that delivers it does not stall.
        if (job.request.table && response.status == 200)
            response.readable = parseEntries(response.body, response.entries);
        hold.lock();
        --busy;
        // The client is being destroyed, so the result is discarded undelivered.
        if (stopping) return;
        results.push_back({std::move(job.deliver), std::move(response)});
        finished.notify_all();
    }
}

// Carries out one request and blocks until it ends. Any HTTP status counts as an answer; a
// transfer that fails leaves status 0 with the reason in `failure`.
HttpLeaderboardClient::Response HttpLeaderboardClient::perform(const Request& request) {
    Response response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.failure = "could not start a request";
        return response;
    }
    // Zeroed so that an empty buffer shows curl gave no detail, in which case the general text for
    // the code is used.
    char error[CURL_ERROR_SIZE] = {};
    struct Sink {
        std::string* body;
        bool tooLarge = false;
    } sink{&response.body};
    // The plus turns the lambda into a plain function pointer, which curl_easy_setopt needs
    // because it takes variadic arguments. Returning fewer bytes than were offered makes curl end
    // the transfer with an error.
    auto write = +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* s = static_cast<Sink*>(user);
        const size_t n = size * count;
        if (s->body->size() + n > kMaxResponseBytes) {
            s->tooLarge = true;
            return 0;
        }
        s->body->append(data, n);
        return n;
    };
    // A result other than zero makes curl abandon the transfer, which is how the destructor
    // interrupts it.
    auto progress = +[](void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
        return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
    };

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
    // A redirect is not followed; its 3xx status comes back as the answer.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caBundlePath.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caBundlePath.c_str());
    // Keeps curl from using signals for its timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "ironwing");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // curl calls the progress function only when this is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort.get());

    curl_mime* form = nullptr;
    if (request.post) {
        form = curl_mime_init(curl);
        for (const auto& [name, value] : request.form) {
            curl_mimepart* part = curl_mime_addpart(form);
            curl_mime_name(part, name.c_str());
            // The explicit length keeps zero bytes inside a replay, and curl makes its own copy of
            // the data.
            curl_mime_data(part, value.data(), value.size());
            if (name == "replay") curl_mime_type(part, "application/octet-stream");
        }
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
    }

    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.status = 0;
        response.transport = int(rc);
        // Part of a body may have arrived before the failure; it is cleared so that nobody reads
        // it as an answer.
        response.body.clear();
        response.failure = sink.tooLarge ? std::string("an answer over 1 MiB was dropped")
                                         : std::string(error[0] ? error : curl_easy_strerror(rc));
    }
    // The form has to outlast the transfer, so it is freed only now; for a request without one the
    // null pointer is accepted.
    curl_mime_free(form);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace iw
