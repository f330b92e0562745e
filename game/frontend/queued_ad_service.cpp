/*
 * Keeps the state of initialisation, loads and the current show, and turns each answer into a
 * queued notice. A request is recorded before the subclass is asked, so the subclass may answer
 * inside the call or frames later. State changes at once, while listeners hear of it only when the
 * frame ends. Loads made before initialisation ends are parked, then handed over or failed with
 * its outcome.
 */
#include "game/frontend/queued_ad_service.h"

#include <utility>

namespace iw {

void QueuedAdService::initialize(const std::string& gameId, bool testMode,
                                 std::weak_ptr<AdsInitializationListener> listener) {
    // Stored before any check, so whichever branch answers finds this listener in the list.
    initListeners.push_back(std::move(listener));
    if (initState == InitState::Pending) return;
    if (initState == InitState::Done) return completeInitialize();   // answers just this listener
    // A failed service also gets this far, so a later call with a valid id starts a new attempt.
    if (gameId.empty()) {
        failInitialize(AdsInitializationError::INVALID_ARGUMENT, "the game id is empty");
        return;
    }
    // Must be set before the subclass is asked: an immediate completeInitialize would be ignored
    // in the None or Failed state.
    initState = InitState::Pending;
    game = gameId;
    test = testMode;
    initializeRequested(gameId, testMode);
}

void QueuedAdService::completeInitialize() {
    // Done is let through so that a late caller can be answered; None and Failed have no attempt
    // to complete.
    if (initState != InitState::Pending && initState != InitState::Done) return;
    initState = InitState::Done;
    // Emptying the list as it is read means each stored entry is told once.
    for (auto& listener : std::exchange(initListeners, {}))
        queue([listener] {
            if (auto l = listener.lock()) l->onInitializationComplete();
        });
    // Runs after the initialisation notices are queued, so even loads answered at once are
    // reported after them.
    for (LoadRequest& request : std::exchange(waitingForInit, {})) handOverLoad(std::move(request));
}

void QueuedAdService::failInitialize(AdsInitializationError error, const std::string& message) {
    // A service that did initialise stays initialised.
    if (initState == InitState::Done) return;
    initState = InitState::Failed;
    for (auto& listener : std::exchange(initListeners, {}))
        queue([listener, error, message] {
            if (auto l = listener.lock()) l->onInitializationFailed(error, message);
        });
    // Parked loads fail together with the initialisation; they are not kept for a later attempt.
    for (LoadRequest& request : std::exchange(waitingForInit, {}))
        queue([request, error, message] {
            if (auto l = request.listener.lock())
                l->onAdFailedToLoad(request.unit, AdsLoadError::INITIALIZE_FAILED,
                                    std::string("initialisation failed: ") + errorName(error) + " - " + message);
        });
}

void QueuedAdService::load(const std::string& adUnitId, std::weak_ptr<AdsLoadListener> listener) {
    LoadRequest request{adUnitId, std::move(listener)};
    switch (initState) {
        case InitState::None:
        case InitState::Pending: waitingForInit.push_back(std::move(request)); return;
        case InitState::Failed:
            queue([request] {
                if (auto l = request.listener.lock())
                    l->onAdFailedToLoad(request.unit, AdsLoadError::INITIALIZE_FAILED, "the service is not initialised");
            });
            return;
        case InitState::Done: handOverLoad(std::move(request)); return;
    }
}

void QueuedAdService::handOverLoad(LoadRequest request) {
    if (request.unit.empty()) {
        queue([request] {
            if (auto l = request.listener.lock())
                l->onAdFailedToLoad(request.unit, AdsLoadError::INVALID_ARGUMENT, "the ad unit id is empty");
        });
        return;
    }
    // Ids only rise, so the map's order is also the order of the requests, even when several are
    // for one unit.
    const int id = nextRequest++;
    const std::string unit = request.unit;
    // The entry must exist before loadRequested, because a subclass may answer inside that call
    // and an unknown id is ignored.
    loads.emplace(id, std::move(request));
    loadRequested(id, unit);
}

void QueuedAdService::completeLoad(int request) {
    auto it = loads.find(request);
    // An unknown id or a second answer does nothing, so one request cannot ready two ads.
    if (it == loads.end()) return;
    LoadRequest done = std::move(it->second);
    loads.erase(it);
    // The ad can be shown from now on, before its listener has been told. Two completed loads of
    // one unit count 2; one show leaves 1, and the next removes the entry.
    ++ready[done.unit];
    queue([done] {
        if (auto l = done.listener.lock()) l->onAdLoaded(done.unit);
    });
}

void QueuedAdService::failLoad(int request, AdsLoadError error, const std::string& message) {
    auto it = loads.find(request);
    if (it == loads.end()) return;
    LoadRequest failed = std::move(it->second);
    loads.erase(it);
    queue([failed, error, message] {
        if (auto l = failed.listener.lock()) l->onAdFailedToLoad(failed.unit, error, message);
    });
}

std::vector<int> QueuedAdService::openLoads() const {
    // The ids are copied, so a caller can answer loads, which erases map entries, while walking
    // the result.
    std::vector<int> out;
    for (const auto& [id, request] : loads) out.push_back(id);
    return out;
}

std::string QueuedAdService::loadUnit(int request) const {
    auto it = loads.find(request);
    return it == loads.end() ? std::string() : it->second.unit;
}

int QueuedAdService::readyAds(const std::string& adUnitId) const {
    auto it = ready.find(adUnitId);
    return it == ready.end() ? 0 : it->second;
}

void QueuedAdService::show(const std::string& adUnitId, std::weak_ptr<AdsShowListener> listener) {
    // Refusals are queued like other answers, and they leave the ready ads and the running show
    // untouched.
    if (initState != InitState::Done)
        return showFailure(adUnitId, listener, AdsShowError::NOT_INITIALIZED, "the service is not initialised");
    if (adUnitId.empty())
        return showFailure(adUnitId, listener, AdsShowError::INVALID_ARGUMENT, "the ad unit id is empty");
    if (showState) return showFailure(adUnitId, listener, AdsShowError::ALREADY_SHOWING, "another ad is showing");
    auto it = ready.find(adUnitId);
    if (it == ready.end() || it->second <= 0)
        return showFailure(adUnitId, listener, AdsShowError::NOT_READY, "no ad of this unit is loaded");
    // The ad is spent when the show starts; a show that fails later does not give it back.
    if (--it->second == 0) ready.erase(it);
    // Set, and the start notice queued, before the subclass is asked. An immediate answer then
    // finds a show to end, and the listener hears the start before the end.
    showState = ShowState{adUnitId, listener};
    queue([adUnitId, listener] {
        if (auto l = listener.lock()) l->onShowStart(adUnitId);
    });
    showRequested(adUnitId);
}

void QueuedAdService::showFailure(const std::string& unit, const std::weak_ptr<AdsShowListener>& listener,
                                  AdsShowError error, const std::string& message) {
    queue([unit, listener, error, message] {
        if (auto l = listener.lock()) l->onShowFailure(unit, error, message);
    });
}

void QueuedAdService::clickShow() {
    if (!showState) return;
    // The notice takes its own copy, since the show may be over by the time it is delivered.
    queue([shown = *showState] {
        if (auto l = shown.listener.lock()) l->onShowClick(shown.unit);
    });
}

void QueuedAdService::completeShow(AdsShowCompletionState state) {
    if (!showState) return;
    queue([shown = *showState, state] {
        if (auto l = shown.listener.lock()) l->onShowComplete(shown.unit, state);
    });
    // The slot is free at once, so another show may begin before this ending is delivered.
    showState.reset();
}

void QueuedAdService::failShow(AdsShowError error, const std::string& message) {
    if (!showState) return;
    // The failure notice copies the unit and listener, so it must be queued before the reset
    // destroys them.
    showFailure(showState->unit, showState->listener, error, message);
    showState.reset();
}

void QueuedAdService::endFrame() {
    // Runs first, so answers given inside it are delivered in this same frame.
    advance();
    // Only what was queued before delivery began: an answer to a request made from inside a
    // notification waits for the next frame.
    std::vector<std::function<void()>> due = std::exchange(notices, {});
    for (auto& notice : due) notice();
}

}  // namespace iw
