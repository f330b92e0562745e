#pragma once
// The leaderboard client of the desktop game: HTTPS requests to the leaderboard service, made on a
// worker thread, with their results handed to the game at the world's end of frame.
//
// The installation's user identifier is kept in the saved value store under kUserGuidKey. While
// none is known the client asks the service for one ("/authorize") at the first frame and again
// after each failure, waiting 5 seconds, then 10, 20, ... up to 5 minutes between attempts. Uploads asked for before it is known wait for it. When the service
// answers an upload with 401 (it does not know the stored identifier: a new service, another
// address), the client forgets the identifier, asks for a new one and repeats the upload once. Those 5 seconds are unscaled frame time (the sum of the frames'
// real elapsed time), so a paused game (time scale 0) keeps retrying; a stopped world does not.
// The identifier authorises this installation's uploads, so it is never written to the log.
//
// Every upload is first kept in the saved store under kUploadQueueKey, with a submission id of its
// own, and leaves the queue when the service has answered it. While the service cannot be reached
// (no answer, or a proxy's 502/503/504, a 408 or a 429) the upload stays queued, its callback runs
// with false and queuedUploads() counts it; the client tries again after 5 s, 10 s, ... up to 5
// minutes, and in the next run of the game. The service takes a submission id once, so an upload
// whose answer was lost and that is sent again is not counted twice.
//
// An upload may carry the run's replays (one per zone): they go after the other fields as "replay"
// fields, and wait in the queue with it. Replays over the service's caps (kMaxReplays of at most
// kMaxReplayBytes each) are left out and the score goes alone; the queue holds at most
// kMaxQueuedReplayBytes of replays, dropping the oldest uploads' replays (not their scores) beyond.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "game/frontend/leaderboard_client.h"

namespace iw {

struct LeaderboardClientSettings {
    // The service; https only, except http to the loopback address for a local service.
    std::string baseUrl = "https://leaderboard.ironwing.example";
    // PEM file of the certificate authorities to trust; empty = the system's trust store.
    std::string caBundlePath;
};

class HttpLeaderboardClient final : public LeaderboardClient {
public:
    static constexpr std::string_view kUserGuidKey = "LeaderboardUserGuid";
    static constexpr double kAuthorizeRetrySeconds = 5.0;       // the first wait after a failure
    static constexpr double kAuthorizeRetryMaxSeconds = 300.0;  // the longest
    static constexpr std::string_view kUploadQueueKey = "LeaderboardUploadQueue";
    static constexpr std::size_t kMaxQueuedUploads = 100;      // beyond this the oldest is dropped
    static constexpr std::size_t kMaxReplays = 10;             // what the service takes in one upload
    static constexpr std::size_t kMaxReplayBytes = 256 * 1024;
    static constexpr std::size_t kMaxQueuedReplayBytes = 4 * 1024 * 1024;

    HttpLeaderboardClient(World& world, LeaderboardClientSettings settings = {});
    ~HttpLeaderboardClient() override;  // abandons requests under way; their callbacks never run

    static HttpLeaderboardClient& install(World& world, LeaderboardClientSettings settings = {}) {
        return static_cast<HttpLeaderboardClient&>(
            LeaderboardClient::install(world, std::make_unique<HttpLeaderboardClient>(world, std::move(settings))));
    }

    // Delivers finished requests' results, then asks for an identifier when one is due.
    void endFrame() override;

    bool hasUserGuid() const { return !guid.empty(); }
    // Blocks for at most `limit` until a result waits for the next endFrame, or until no request
    // is queued or under way. True when a result is waiting. (Tests poll with this between frames.)
    bool waitForResult(std::chrono::milliseconds limit);
    // Requests queued, under way, or finished and not yet delivered.
    int requestsUnderway();
    // Uploads waiting for an identifier before they go out.
    int waitingForIdentifier() const { return guid.empty() ? int(queue.size()) : 0; }
    int queuedUploads() const override { return int(queue.size()); }

protected:
    void requestEntries(const std::string& publicKey, EntriesCallback done) override;
    void requestUpload(const std::string& publicKey, const std::string& username, int score,
                       UploadCallback done) override;
    void requestReplayUpload(const std::string& publicKey, const std::string& username, int score,
                             std::vector<std::string> replays, UploadCallback done) override;

private:
    struct Request {
        std::string url;
        bool post = false;
        std::vector<std::pair<std::string, std::string>> form;  // multipart text fields, in order
        bool table = false;  // the answer is a table: parsed on the worker, not in the frame
    };
    struct Response {
        long status = 0;      // 0 = no answer
        std::string body;
        std::string failure;  // why there was no answer
        int transport = 0;    // the transfer's error code when there was none (0 otherwise)
        std::vector<LeaderboardEntry> entries;  // a table answer, parsed
        bool readable = false;                  // the table answer parsed
    };
    struct Job {
        Request request;
        std::function<void(const Response&)> deliver;  // runs on the main thread
    };
    struct Finished {
        std::function<void(const Response&)> deliver;
        Response response;
    };

    // An upload as it waits in the queue (and in the saved store).
    struct Submission {
        std::string id;  // the submission id the service deduplicates by
        std::string publicKey, username, score, extra;
        std::vector<std::string> replays;  // the run's, one per zone; sent after the other fields
        bool reauthorized = false;  // met a 401 once and went to get a new identifier
    };

    void send(Request request, std::function<void(const Response&)> deliver);
    void authorize();
    void loadQueue();
    // Drops the oldest uploads' replays while the queue holds more than kMaxQueuedReplayBytes.
    void capQueuedReplays();
    void saveQueue();
    // Sends the oldest queued upload when none is under way, the identifier is known and no
    // retry wait runs.
    void sendNext();
    void uploadAnswered(const std::string& id, const Response& response);
    // Runs the game's callback of upload `id`, if it has not run yet.
    void answerUpload(const std::string& id, bool success);
    // The callbacks of every queued upload that has not been answered: false, it did not go out.
    void answerQueued();
    // Logs the failure line of a request that did not get status 200; the same line again (a
    // retry that fails the same way) is not repeated, so retries cannot fill the log.
    void logFailure(const Response& response);
    // `kind` names what failed when the line's text may vary for the same failure.
    void logOnce(const std::string& line, const std::string& kind = {});
    const std::string& userGuid();
    void work();
    Response perform(const Request& request);

    World& world;
    LeaderboardClientSettings settings;
    std::string base;         // baseUrl without a trailing '/'
    bool usableBase = false;  // https, or http to the loopback address

    std::string guid;         // empty until known
    bool authorizing = false;
    bool retryPending = false;
    double sinceFailure = 0;  // unscaled seconds since the last failed authorize
    double retryDelay = kAuthorizeRetrySeconds;  // the wait before the next attempt
    bool authorizeFailed = false;                 // the last attempt failed
    std::string lastFailure;  // what the last failure logged was (its line, or its kind)

    std::vector<Submission> queue;  // oldest first; mirrors kUploadQueueKey
    bool queueLoaded = false;
    bool uploading = false;         // the queue's head is under way
    std::vector<std::pair<std::string, UploadCallback>> uploadAnswers;  // by submission id, not yet run
    bool uploadRetryPending = false;
    double sinceUploadFailure = 0;  // unscaled seconds
    double uploadRetryDelay = kAuthorizeRetrySeconds;
    bool uploadFailed = false;      // the last upload attempt could not reach the service

    std::mutex lock;
    std::condition_variable wake;      // the worker: a job or the end
    std::condition_variable finished;  // waitForResult
    std::deque<Job> jobs;
    std::deque<Finished> results;
    int busy = 0;                      // jobs taken by the worker and not yet finished
    bool stopping = false;
    std::shared_ptr<std::atomic<bool>> abort;
    std::thread worker;
};

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string urlEncode(std::string_view text);

}  // namespace iw
