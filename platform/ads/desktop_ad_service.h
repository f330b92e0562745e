#pragma once
// The desktop's stand-in for the rewarded-video ad network: it initialises at once, readies an ad
// after a short load, and "shows" an ad as a countdown that then ends as watched to the end. The
// front end draws the countdown from showing() and secondsLeft(), and may let the player skip.
// Without an internet connection loads time out, as a real network's would. Time is real time
// (the ads play while the game is frozen behind its start panel).

#include <string>
#include <vector>

#include "game/frontend/queued_ad_service.h"

namespace iw {

class DesktopAdService final : public QueuedAdService {
public:
    explicit DesktopAdService(World& world) : world(world) {}

    float loadSeconds = 0.5f;       // from a load request to a ready ad
    float timeoutSeconds = 5.0f;    // a load without a connection fails after this
    float showSeconds = 3.0f;       // length of the stand-in ad

    // Seconds left of the ad being shown, 0 when none is.
    float secondsLeft() const { return showing() ? remaining : 0.0f; }
    // The viewer closes the ad before its end (a skip), or taps it.
    void skip();
    void tap();

private:
    void initializeRequested(const std::string& gameId, bool testMode) override;
    void loadRequested(int request, const std::string& adUnitId) override;
    void showRequested(const std::string& adUnitId) override;
    void advance() override;
    bool online() const;

    struct PendingLoad {
        int request;
        float left;
        bool fails;
    };

    World& world;
    std::vector<PendingLoad> pending;
    float remaining = 0.0f;
};

}  // namespace iw
