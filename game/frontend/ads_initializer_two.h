#pragma once
// Starts the ad service once per run, then has the scene's offer load.

#include "game/frontend/ads_initializer_base.h"
#include "game/frontend/rewarded_ads_button_two.h"

namespace iw {

class AdsInitializerTwo final : public AdsInitializerBase {
public:
    Handle<RewardedAdsButtonTwo> rewardedAdsButtonTwo;   // the offer to load once the service is ready

private:
    void loadOffers() override;
};

}  // namespace iw
