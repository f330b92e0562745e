#pragma once
// What every ad service of the game shares: the rules of initialise, load and show, and the queue
// that holds each notification until the end of the frame and then delivers it on the main thread
// to a listener that still exists. Subclasses decide only when and how each request is answered.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/frontend/ad_service.h"

namespace iw {

class QueuedAdService : public AdService {
public:
    bool isInitialized() const override { return initState == InitState::Done; }
    bool isSupported() const override { return supported; }

    // A second call while one is under way joins it: every listener hears the one outcome.
    void initialize(const std::string& gameId, bool testMode,
                    std::weak_ptr<AdsInitializationListener> listener) override;
    // Asked before initialisation has ended, a load waits for it; after a failed initialisation it
    // fails with INITIALIZE_FAILED. Each successful load readies one ad of its unit.
    void load(const std::string& adUnitId, std::weak_ptr<AdsLoadListener> listener) override;
    // Shows one readied ad of the unit; one show at a time.
    void show(const std::string& adUnitId, std::weak_ptr<AdsShowListener> listener) override;

    // Advances the subclass's clock, then delivers what was queued before now. Notices queued while
    // delivering (a listener asking again) wait for the next frame's end.
    void endFrame() override;

    int readyAds(const std::string& adUnitId) const;
    bool showing() const { return showState.has_value(); }
    // The unit being shown, or the empty string.
    std::string showingUnit() const { return showState ? showState->unit : std::string(); }
    bool testMode() const { return test; }
    const std::string& gameId() const { return game; }

protected:
    bool supported = true;

    // --- requests, for the subclass to answer now or later
    virtual void initializeRequested(const std::string& gameId, bool testMode) = 0;
    virtual void loadRequested(int request, const std::string& adUnitId) = 0;
    virtual void showRequested(const std::string& adUnitId) = 0;
    // Called at each frame's end before delivery.
    virtual void advance() {}

    // --- answers; each queues its notices (ignored when nothing is waiting for it)
    void completeInitialize();
    void failInitialize(AdsInitializationError error, const std::string& message);
    void completeLoad(int request);
    void failLoad(int request, AdsLoadError error, const std::string& message);
    void clickShow();
    void completeShow(AdsShowCompletionState state);
    void failShow(AdsShowError error, const std::string& message);

    // Load requests handed to the subclass and not yet answered, oldest first, with their units.
    std::vector<int> openLoads() const;
    std::string loadUnit(int request) const;

private:
    enum class InitState { None, Pending, Done, Failed };
    struct LoadRequest {
        std::string unit;
        std::weak_ptr<AdsLoadListener> listener;
    };
    struct ShowState {
        std::string unit;
        std::weak_ptr<AdsShowListener> listener;
    };

    void queue(std::function<void()> notice) { notices.push_back(std::move(notice)); }
    void handOverLoad(LoadRequest request);
    void showFailure(const std::string& unit, const std::weak_ptr<AdsShowListener>& listener, AdsShowError error,
                     const std::string& message);

    InitState initState = InitState::None;
    std::string game;
    bool test = false;
    std::vector<std::weak_ptr<AdsInitializationListener>> initListeners;
    std::vector<LoadRequest> waitingForInit;
    std::map<int, LoadRequest> loads;   // handed to the subclass, unanswered
    int nextRequest = 1;
    std::map<std::string, int> ready;   // readied ads per unit
    std::optional<ShowState> showState;
    std::vector<std::function<void()>> notices;
};

}  // namespace iw
