/*
 * Logs each request that reaches it and answers by the reply set for that kind: at once, or later
 * through the held-answer methods. Those return false when nothing is held. Requests the base
 * class parks or refuses never arrive here, so they are not logged.
 */
#include "game/frontend/scripted_ad_service.h"

#include <algorithm>

namespace iw {

int ScriptedAdService::requestCount(const std::string& request) const {
    // Counts exact matches of the whole text, so "load A" does not count "load AB".
    return int(std::count(made.begin(), made.end(), request));
}

void ScriptedAdService::initializeRequested(const std::string& gameId, bool testMode) {
    made.push_back("initialize " + gameId + (testMode ? " test" : " live"));
    switch (initializeReply) {
        case Reply::Succeed: completeInitialize(); break;
        case Reply::Fail: failInitialize(initializeError, initializeMessage); break;
        // Only initialisation needs a flag of its own; the base class already tracks open loads
        // and the running show.
        case Reply::Hold: initializeHeld = true; break;
    }
}

void ScriptedAdService::loadRequested(int request, const std::string& adUnitId) {
    made.push_back("load " + adUnitId);
    switch (loadReply) {
        case Reply::Succeed: completeLoad(request); break;
        case Reply::Fail: failLoad(request, loadError, loadMessage); break;
        case Reply::Hold: break;
    }
}

void ScriptedAdService::showRequested(const std::string& adUnitId) {
    made.push_back("show " + adUnitId);
    switch (showReply) {
        // Ends the show inside the request, so showing() is already false when show() returns.
        case Reply::Succeed: completeShow(showCompletion); break;
        case Reply::Fail: failShow(showError, showMessage); break;
        case Reply::Hold: break;
    }
}

bool ScriptedAdService::completeHeldInitialize() {
    // Clears the flag as it is tested, so one held request can be answered only once.
    if (!std::exchange(initializeHeld, false)) return false;
    completeInitialize();
    return true;
}

bool ScriptedAdService::failHeldInitialize(AdsInitializationError error, const std::string& message) {
    if (!std::exchange(initializeHeld, false)) return false;
    failInitialize(error, message);
    return true;
}

bool ScriptedAdService::completeHeldLoads() {
    // Works from a copied list, since each answer removes its load from the base class's map.
    const std::vector<int> open = openLoads();
    for (int request : open) completeLoad(request);
    return !open.empty();
}

bool ScriptedAdService::failHeldLoads(AdsLoadError error, const std::string& message) {
    const std::vector<int> open = openLoads();
    for (int request : open) failLoad(request, error, message);
    return !open.empty();
}

bool ScriptedAdService::clickHeldShow() {
    if (!showing()) return false;
    // A click leaves the show running, so it can be clicked again and must still be completed or
    // failed.
    clickShow();
    return true;
}

bool ScriptedAdService::completeHeldShow(AdsShowCompletionState state) {
    if (!showing()) return false;
    completeShow(state);
    return true;
}

bool ScriptedAdService::failHeldShow(AdsShowError error, const std::string& message) {
    if (!showing()) return false;
    failShow(error, message);
    return true;
}

}  // namespace iw
