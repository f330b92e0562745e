/*
 * Checks arguments before passing a request to the virtual methods a concrete client implements,
 * so those methods need not handle an empty key or name themselves.
 */
#include "game/frontend/leaderboard_client.h"

namespace iw {

void LeaderboardClient::getEntries(const std::string& publicKey, EntriesCallback done) {
    if (publicKey.empty()) return;
    requestEntries(publicKey, std::move(done));
}

void LeaderboardClient::uploadEntry(const std::string& publicKey, const std::string& username, int score,
                                    UploadCallback done) {
    if (publicKey.empty() || username.empty()) return;
    requestUpload(publicKey, username, score, std::move(done));
}

void LeaderboardClient::uploadEntry(const std::string& publicKey, const std::string& username, int score,
                                    std::vector<std::string> replays, UploadCallback done) {
    if (publicKey.empty() || username.empty()) return;
    // An empty list takes the plain upload path, so requestReplayUpload receives at least one
    // replay from here.
    if (replays.empty()) return requestUpload(publicKey, username, score, std::move(done));
    requestReplayUpload(publicKey, username, score, std::move(replays), std::move(done));
}

}  // namespace iw
