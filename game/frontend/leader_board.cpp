#include "game/frontend/leader_board.h"

#include <algorithm>

#include "engine/replay/replay_file.h"
#include "game/replay/replay_recorder.h"
#include "game/replay/run_replays.h"

namespace iw {

void LeaderBoard::onStart() { GetLeaderboard(); }

LeaderboardClient* LeaderBoard::client() {
    LeaderboardClient* found = LeaderboardClient::of(world());
    if (!found && !warnedNoClient) {
        warnedNoClient = true;
        log().info("LeaderBoard: no leaderboard client in this run; the table keeps its texts");
    }
    if (!found && statusText) statusText->text = offlineText;
    return found;
}

void LeaderBoard::GetLeaderboard() {
    LeaderboardClient* c = client();
    if (!c) return;
    // The answer comes from the client's end of frame, outside any hook of ours: the handle tells
    // whether we still exist, and the guard turns a missing cell into one logged scene error.
    Handle<LeaderBoard> self(this);
    c->getEntries(publicLeaderboardKey, [self](const std::vector<LeaderboardEntry>& entries) {
        if (LeaderBoard* board = self.get())
            board->world().guard(*board, "GetLeaderboard", [&] { board->fill(entries); });
    });
}

void LeaderBoard::SetLeaderboardEntry(const std::string& username, int score) {
    LeaderboardClient* c = client();
    if (!c) return;
    // The client refuses an empty key or name without a request, and never answers then.
    if (!publicLeaderboardKey.empty() && !username.empty()) showUploadStatus(sendingText);
    Handle<LeaderBoard> self(this);
    c->uploadEntry(publicLeaderboardKey, username, score, replaysFor(), [self](bool success) {
        // Refresh either way, so the player sees whether the entry arrived.
        if (LeaderBoard* board = self.get())
            board->world().guard(*board, "SetLeaderboardEntry", [&] {
                const LeaderboardClient* now = LeaderboardClient::of(board->world());
                board->showUploadStatus(success                                   ? sentText
                                        : now && now->queuedUploads() > 0 ? queuedText
                                                                          : notSentText);
                board->GetLeaderboard();
            });
    });
}

std::vector<std::string> LeaderBoard::replaysFor() {
    // The run's closed zones, and the zone still open when the score is sent from inside it (a
    // defeat panel's submit). The service marks the entry verified only if they replay to `score`,
    // so a chain that does not is still sent as it is and simply stays unverified.
    std::vector<std::string> replays;
    if (const RunReplays* run = world().service<RunReplays>()) replays = run->files();
    if (ReplayRecorder* recorder = world().service<ReplayRecorder>()) {
        if (std::optional<Replay> open = recorder->sofar()) replays.push_back(encodeReplay(*open));
    }
    return replays;
}

void LeaderBoard::showUploadStatus(const char* text) {
    if (uploadStatusText) uploadStatusText->text = text;
}

void LeaderBoard::fill(const std::vector<LeaderboardEntry>& entries) {
    const std::size_t n = std::min(entries.size(), names.size());
    for (std::size_t i = 0; i < n; ++i) {
        names[i]->text = entries[i].Username;
        scores.at(i)->text = std::to_string(entries[i].Score);
    }
}

}  // namespace iw
