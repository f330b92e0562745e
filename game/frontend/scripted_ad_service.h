#pragma once
// An ad service that answers as a script says, for tests and headless runs. By default every
// request succeeds and every ad is watched to the end; any kind of request can instead fail with a
// chosen code or be held until the script answers it by hand. Answers arrive at the end of a frame.

#include <string>
#include <vector>

#include "game/frontend/queued_ad_service.h"

namespace iw {

class ScriptedAdService final : public QueuedAdService {
public:
    enum class Reply { Succeed, Fail, Hold };

    Reply initializeReply = Reply::Succeed;
    AdsInitializationError initializeError = AdsInitializationError::INTERNAL_ERROR;
    std::string initializeMessage = "scripted initialisation failure";

    Reply loadReply = Reply::Succeed;
    AdsLoadError loadError = AdsLoadError::NO_FILL;
    std::string loadMessage = "scripted load failure";

    Reply showReply = Reply::Succeed;
    AdsShowCompletionState showCompletion = AdsShowCompletionState::COMPLETED;   // how a succeeding show ends
    AdsShowError showError = AdsShowError::VIDEO_PLAYER_ERROR;
    std::string showMessage = "scripted show failure";

    void setSupported(bool on) { supported = on; }

    // Every request made, oldest first: "initialize <gameId> test|live", "load <unit>", "show <unit>".
    const std::vector<std::string>& requests() const { return made; }
    int requestCount(const std::string& request) const;
    void clearRequests() { made.clear(); }

    // --- answering held requests by hand (each returns whether anything was held)
    bool completeHeldInitialize();
    bool failHeldInitialize(AdsInitializationError error, const std::string& message);
    bool completeHeldLoads();
    bool failHeldLoads(AdsLoadError error, const std::string& message);
    bool clickHeldShow();
    bool completeHeldShow(AdsShowCompletionState state);
    bool failHeldShow(AdsShowError error, const std::string& message);
    int heldLoads() const { return int(openLoads().size()); }

private:
    void initializeRequested(const std::string& gameId, bool testMode) override;
    void loadRequested(int request, const std::string& adUnitId) override;
    void showRequested(const std::string& adUnitId) override;

    std::vector<std::string> made;
    bool initializeHeld = false;
};

}  // namespace iw
