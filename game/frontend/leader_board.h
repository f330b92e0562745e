#pragma once
// The online high-score table: fills the leaderboard panel's name and score cells from the service
// and uploads the name and score of a finished run.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/frontend/leaderboard_client.h"

namespace iw {

class LeaderBoard final : public Component {
public:
    std::vector<Handle<RichText>> names;   // the name cells, first row first
    std::vector<Handle<RichText>> scores;  // the score cells, same order; at least as many as names
    // A second table's public key; nothing reads or writes it.
    std::string ogPublicLeaderboardKey = "924ee0549d5f00eee50e3cbbfd2948a066e595598823c1d3a686a964ec4a6b83";
    // Public key of the table that is shown and uploaded to.
    std::string publicLeaderboardKey = "60429105f6f4a612a4f9b498cb82bcf9b24bbbe90d79fc2933dcfcc1437fa3e9";
    // A line of the panel that says the table is offline when the run has no leaderboard service
    // (optional: a panel without it just keeps its texts).
    Handle<RichText> statusText;

    // A line that says what became of the last upload (optional; the submit panel has one).
    Handle<RichText> uploadStatusText;

    static constexpr const char* offlineText = "OFFLINE - NO LEADERBOARD SERVICE";
    static constexpr const char* sendingText = "SENDING SCORE...";
    static constexpr const char* sentText = "SCORE SENT";
    static constexpr const char* queuedText = "QUEUED - SENT WHEN ONLINE";
    static constexpr const char* notSentText = "SCORE NOT SENT";

    // Asks for the table and fills the cells when it arrives; a failed read leaves them as they are.
    void GetLeaderboard();
    // Uploads one entry, then refreshes the table whether or not the upload succeeded. The target of
    // the score-submit event.
    void SetLeaderboardEntry(const std::string& username, int score);

private:
    void onStart() override;

    void fill(const std::vector<LeaderboardEntry>& entries);
    // The replays of the run being sent, as file bytes, in the order played.
    std::vector<std::string> replaysFor();
    void showUploadStatus(const char* text);
    LeaderboardClient* client();
    bool warnedNoClient = false;
};

}  // namespace iw
