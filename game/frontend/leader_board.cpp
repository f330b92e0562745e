#include "game/frontend/leader_board.h"

#include <algorithm>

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
    c->uploadEntry(publicLeaderboardKey, username, score, [self](bool success) {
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
