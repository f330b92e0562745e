#include "game/frontend/rewarded_ads_button_base.h"

#include "engine/core/world.h"

namespace iw {

RewardedAdsButtonBase::RewardedAdsButtonBase() {
    defineOperation("LoadAd", [this] { LoadAd(); });
    defineOperation("ShowAd", [this] { ShowAd(); });
}

void RewardedAdsButtonBase::onCreate() {
    _adUnitId = _androidAdUnitId;
    // Disabled until an ad of our unit is ready.
    _showAdButton->interactable = false;
    LoadAd();
    adsWatched->setActive(false);
    noAdsIMG->setActive(false);
}

void RewardedAdsButtonBase::onRemove() {
    listening.reset();
    if (Button* button = clickButton.get()) button->removeClick(clickId);
    clickButton.reset();
}

void RewardedAdsButtonBase::LoadAd() {
    log().info("Loading Ad: " + _adUnitId);
    // A run without an ad service never answers: the button simply stays disabled.
    if (AdService* ads = AdService::of(world()); ads && listening)
        ads->load(_adUnitId, std::shared_ptr<AdsLoadListener>(listening, static_cast<AdsLoadListener*>(this)));
}

void RewardedAdsButtonBase::ShowAd() {
    _showAdButton->interactable = false;
    if (AdService* ads = AdService::of(world()); ads && listening)
        ads->show(_adUnitId, std::shared_ptr<AdsShowListener>(listening, static_cast<AdsShowListener*>(this)));
}

// The notifications come from the service at a frame's end, outside any hook, so each runs under the
// hook guard: a missing scene reference logs one error instead of ending the run.

void RewardedAdsButtonBase::onAdLoaded(const std::string& adUnitId) {
    world().guard(*this, "onAdLoaded", [&] {
        log().info("Ad Loaded: " + adUnitId);
        if (adUnitId != _adUnitId) return;
        clickButton = _showAdButton;
        clickId = _showAdButton->setClick([this] { ShowAd(); });
        _showAdButton->interactable = true;
    });
}

void RewardedAdsButtonBase::onAdFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                                              const std::string& message) {
    world().guard(*this, "onAdFailedToLoad", [&] {
        log().info("Error loading Ad Unit " + adUnitId + ": " + errorName(error) + " - " + message);
        LoadAd();
    });
}

void RewardedAdsButtonBase::onShowFailure(const std::string& adUnitId, AdsShowError error,
                                           const std::string& message) {
    world().guard(*this, "onShowFailure", [&] {
        log().info("Error showing Ad Unit " + adUnitId + ": " + errorName(error) + " - " + message);
        // The button comes back when this load succeeds.
        LoadAd();
    });
}

void RewardedAdsButtonBase::onShowComplete(const std::string& adUnitId, AdsShowCompletionState state) {
    world().guard(*this, "onShowComplete", [&] {
        // A skipped or unknown ending grants nothing, and the button stays off for the scene.
        if (adUnitId != _adUnitId || state != AdsShowCompletionState::COMPLETED) return;
        log().info("Plume Ads Rewarded Ad Completed");
        adsWatched->setActive(true);
    });
}

}  // namespace iw
