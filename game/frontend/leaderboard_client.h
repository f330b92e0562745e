#pragma once
// What the game asks of the online leaderboard: read a table, upload an entry. The client lives for
// the whole run (a world service) and hands every result back on the main thread, from the world's
// frame, so the components that asked can touch their widgets directly.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace iw {

// One row of a table, as the service sends it. The game reads Username and Score only.
struct LeaderboardEntry {
    std::string Username;
    int Score = 0;
    std::uint64_t Date = 0;  // when the entry was made, seconds since 1970 (UTC)
    std::string Extra;
    int Rank = 0;            // 1 for the top entry
    std::string UserGuid;    // identifier of the installation that submitted the entry
    bool Verified = false;   // the service checked the run's replays and they gave this score
};

class LeaderboardClient : public Service {
public:
    using EntriesCallback = std::function<void(const std::vector<LeaderboardEntry>& entries)>;
    using UploadCallback = std::function<void(bool success)>;

    // Reads the table `publicKey`. `done` runs once on the main thread with the entries in the
    // service's order, or with none when the request failed. An empty key is refused: no request,
    // and `done` never runs.
    void getEntries(const std::string& publicKey, EntriesCallback done);
    // Uploads `username` with `score` to the table `publicKey`. `done` runs once on the main thread
    // when the request has finished, true only for HTTP status 200; a client that keeps uploads the
    // service could not be reached for runs it with false and counts them in queuedUploads(). An
    // empty key or an empty name is refused: no request, and `done` never runs.
    void uploadEntry(const std::string& publicKey, const std::string& username, int score, UploadCallback done);
    // The same with the run's replays (one per zone, in the order played), which the service checks
    // to mark the entry verified. A client that cannot send replays uploads the score alone.
    void uploadEntry(const std::string& publicKey, const std::string& username, int score,
                     std::vector<std::string> replays, UploadCallback done);

    // Uploads kept to be sent once the service can be reached again (0 for a client that keeps none).
    virtual int queuedUploads() const { return 0; }

    // The world's client, or nullptr when the run has none (headless runs, most tests).
    static LeaderboardClient* of(const World& world) { return world.service<LeaderboardClient>(); }
    // Installs `client` as the world's leaderboard client, replacing any earlier one.
    static LeaderboardClient& install(World& world, std::unique_ptr<LeaderboardClient> client) {
        return world.provide<LeaderboardClient>(std::move(client));
    }

protected:
    // Called only with a non-empty key (and name); must deliver `done` later, from the frame.
    virtual void requestEntries(const std::string& publicKey, EntriesCallback done) = 0;
    virtual void requestUpload(const std::string& publicKey, const std::string& username, int score,
                               UploadCallback done) = 0;
    // An upload with replays; by default the replays are left out.
    virtual void requestReplayUpload(const std::string& publicKey, const std::string& username, int score,
                                     std::vector<std::string> replays, UploadCallback done) {
        (void)replays;
        requestUpload(publicKey, username, score, std::move(done));
    }
};

}  // namespace iw
