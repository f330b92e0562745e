#pragma once
// One rewarded-ad offer: loads its ad unit, enables its button once the ad is ready, shows the ad on
// click and, when it was watched to the end, shows its reward panel (whose own button, wired in the
// scene, grants the reward). Shared by RewardedAdsButtonTwo and the older RewardedAdsButton.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "game/frontend/ad_service.h"

namespace iw {

class RewardedAdsButtonBase : public Component, private AdsLoadListener, private AdsShowListener {
public:
    RewardedAdsButtonBase();

    Handle<Button> _showAdButton;                    // the button that starts the ad
    std::string _androidAdUnitId = "Rewarded_Android";   // ad unit id; the one used
    std::string _iOSAdUnitId = "Rewarded_iOS";       // ad unit id for another platform; unused
    std::string _adUnitId;                           // the ad unit in use, set at creation
    Handle<Entity> adsWatched;                       // reward panel, shown after a completed ad
    Handle<Entity> noAdsIMG;                         // hidden at creation; only the scene shows it

    void LoadAd();
    void ShowAd();

private:
    void onCreate() override;
    void onRemove() override;

    void onAdLoaded(const std::string& adUnitId) override;
    void onAdFailedToLoad(const std::string& adUnitId, AdsLoadError error, const std::string& message) override;
    void onShowFailure(const std::string& adUnitId, AdsShowError error, const std::string& message) override;
    void onShowStart(const std::string&) override {}
    void onShowClick(const std::string&) override {}
    void onShowComplete(const std::string& adUnitId, AdsShowCompletionState state) override;

    // The service holds this offer only weakly, through `listening`: answers arriving after the
    // offer is gone are dropped.
    std::shared_ptr<int> listening = std::make_shared<int>(0);
    // The click action put on the button, so removal takes off exactly that one.
    Handle<Button> clickButton;
    Button::ActionId clickId = 0;
};

}  // namespace iw
