#pragma once
// A scripted leaderboard client for game tests: it records every request, the test answers them,
// and the answers reach the game at the end of the next frame, as the real client's do.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/leaderboard_client.h"

namespace iw::test {

class FakeLeaderboardClient final : public LeaderboardClient {
public:
    struct Read {
        std::string publicKey;
        EntriesCallback done;
        bool answered = false;
    };
    struct Upload {
        std::string publicKey;
        std::string username;
        int score = 0;
        UploadCallback done;
        bool answered = false;
        std::vector<std::string> replays;   // sent with the score, if any
    };

    std::vector<Read> reads;      // every read sent, oldest first
    std::vector<Upload> uploads;  // every upload sent, oldest first

    static FakeLeaderboardClient& install(World& world) {
        return static_cast<FakeLeaderboardClient&>(
            LeaderboardClient::install(world, std::make_unique<FakeLeaderboardClient>()));
    }

    // Answers the oldest unanswered read with `entries` (none = a failed read).
    void answerRead(std::vector<LeaderboardEntry> entries = {}) {
        for (Read& r : reads)
            if (!r.answered) {
                r.answered = true;
                due.push_back([done = r.done, entries = std::move(entries)] { done(entries); });
                return;
            }
        throw std::logic_error("no read waiting for an answer");
    }
    // Answers the oldest unanswered upload as the service's HTTP status would: 200 is success.
    void answerUpload(int httpStatus) {
        for (Upload& u : uploads)
            if (!u.answered) {
                u.answered = true;
                due.push_back([done = u.done, ok = httpStatus == 200] { done(ok); });
                return;
            }
        throw std::logic_error("no upload waiting for an answer");
    }
    int waitingReads() const {
        int n = 0;
        for (const Read& r : reads) n += !r.answered;
        return n;
    }

    void endFrame() override {
        std::deque<std::function<void()>> now;
        now.swap(due);
        for (auto& deliver : now) deliver();
    }

protected:
    void requestEntries(const std::string& publicKey, EntriesCallback done) override {
        reads.push_back({publicKey, std::move(done)});
    }
    void requestUpload(const std::string& publicKey, const std::string& username, int score,
                       UploadCallback done) override {
        uploads.push_back({publicKey, username, score, std::move(done), false, {}});
    }
    void requestReplayUpload(const std::string& publicKey, const std::string& username, int score,
                             std::vector<std::string> replays, UploadCallback done) override {
        uploads.push_back({publicKey, username, score, std::move(done), false, {}});
        uploads.back().replays = std::move(replays);
    }

private:
    std::deque<std::function<void()>> due;
};

// Rows named "NAME<i>" with score 1000 - i, rank i + 1.
inline std::vector<LeaderboardEntry> rankedEntries(int count) {
    std::vector<LeaderboardEntry> out;
    for (int i = 0; i < count; ++i)
        out.push_back({"NAME" + std::to_string(i), 1000 - i, 1700000000u + unsigned(i), " ", i + 1, "guid"});
    return out;
}

}  // namespace iw::test
