/*
 * Asks the ad service to initialise when the component is created, and answers a completion by
 * calling loadOffers, which each subclass supplies.
 */
#include "game/frontend/ads_initializer_base.h"

#include "engine/core/world.h"

namespace iw {

AdsInitializerBase::AdsInitializerBase() : AdsInitializerBase(true) {}

AdsInitializerBase::AdsInitializerBase(bool testMode) : _testMode(testMode) {
    defineOperation("InitializeAds", [this] { InitializeAds(); });
}

void AdsInitializerBase::onCreate() { InitializeAds(); }

// Drops the owner behind the service's weak pointer, so a late answer finds no listener;
// InitializeAds also returns early from then on.
void AdsInitializerBase::onRemove() { listening.reset(); }

void AdsInitializerBase::InitializeAds() {
    _gameId = _androidGameId;
    AdService* ads = AdService::of(world());
    // Once per run: a scene made later finds the service initialised and leaves it be.
    if (!ads || ads->isInitialized() || !ads->isSupported() || !listening) return;
    // The aliasing constructor shares ownership with `listening` but points at this component, so
    // the weak pointer expires with `listening` and the component is never deleted through it.
    ads->initialize(_gameId, _testMode,
                    std::shared_ptr<AdsInitializationListener>(listening, static_cast<AdsInitializationListener*>(this)));
    adsInitialized = true;
}

void AdsInitializerBase::onInitializationComplete() {
    world().guard(*this, "onInitializationComplete", [&] {
        log().info("Plume Ads initialization complete.");
        loadOffers();
    });
}

void AdsInitializerBase::onInitializationFailed(AdsInitializationError error, const std::string& message) {
    world().guard(*this, "onInitializationFailed", [&] {
        log().info(std::string("Plume Ads Initialization Failed: ") + errorName(error) + " - " + message);
    });
}

}  // namespace iw
