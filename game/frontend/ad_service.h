#pragma once
// The rewarded-video ad service as the game sees it: initialise once per run, load an ad unit, show
// it, and hear back through listeners. It lives for the whole run (scenes come and go around it).
// Every notification arrives on the main thread at the end of a frame, never inside the call that
// asked for it, so a listener may ask again from inside a notification without recursing.
//
// Listeners are held weakly: a listener that is gone by the time its answer arrives (its scene was
// unloaded) simply hears nothing.

#include <memory>
#include <string>

#include "engine/core/world.h"

namespace iw {

// Error codes keep the service's own spelling; the game writes them into log lines by name.
enum class AdsInitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class AdsLoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT, UNKNOWN };
enum class AdsShowError {
    NOT_INITIALIZED,
    NOT_READY,
    VIDEO_PLAYER_ERROR,
    INVALID_ARGUMENT,
    NO_CONNECTION,
    ALREADY_SHOWING,
    INTERNAL_ERROR,
    UNKNOWN
};
// How a shown ad ended; the values are the service's own.
enum class AdsShowCompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };

const char* errorName(AdsInitializationError error);
const char* errorName(AdsLoadError error);
const char* errorName(AdsShowError error);
const char* stateName(AdsShowCompletionState state);

// Exactly one of the two arrives for each initialise call.
class AdsInitializationListener {
public:
    virtual ~AdsInitializationListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(AdsInitializationError error, const std::string& message) = 0;
};

// Exactly one of the two arrives for each load call.
class AdsLoadListener {
public:
    virtual ~AdsLoadListener() = default;
    virtual void onAdLoaded(const std::string& adUnitId) = 0;
    virtual void onAdFailedToLoad(const std::string& adUnitId, AdsLoadError error, const std::string& message) = 0;
};

// A show ends with exactly one of complete or failure; start (and click, if the viewer taps the ad)
// come before a completion.
class AdsShowListener {
public:
    virtual ~AdsShowListener() = default;
    virtual void onShowFailure(const std::string& adUnitId, AdsShowError error, const std::string& message) = 0;
    virtual void onShowStart(const std::string& adUnitId) = 0;
    virtual void onShowClick(const std::string& adUnitId) = 0;
    virtual void onShowComplete(const std::string& adUnitId, AdsShowCompletionState state) = 0;
};

class AdService : public Service {
public:
    // The service has been initialised in this run (the completion has been delivered).
    virtual bool isInitialized() const = 0;
    // This device can show ads at all.
    virtual bool isSupported() const = 0;

    virtual void initialize(const std::string& gameId, bool testMode,
                            std::weak_ptr<AdsInitializationListener> listener) = 0;
    virtual void load(const std::string& adUnitId, std::weak_ptr<AdsLoadListener> listener) = 0;
    virtual void show(const std::string& adUnitId, std::weak_ptr<AdsShowListener> listener) = 0;

    // The run's ad service, or nullptr when this run has none (then no offer ever becomes ready).
    static AdService* of(World& world) { return world.service<AdService>(); }
    // Makes `service` the run's ad service, replacing any earlier one.
    template <class T>
    static T& install(World& world, std::unique_ptr<T> service) {
        T& ref = *service;
        world.provide<AdService>(std::unique_ptr<AdService>(std::move(service)));
        return ref;
    }
};

}  // namespace iw
