#pragma once
// The older initialiser: test ads off by default, and on completion it loads both offers.

#include "game/frontend/ads_initializer_base.h"
#include "game/frontend/rewarded_ads_button.h"
#include "game/frontend/rewarded_ads_button_two.h"

namespace iw {

class AdsInitializer final : public AdsInitializerBase {
public:
    AdsInitializer() : AdsInitializerBase(false) {}

    Handle<RewardedAdsButton> rewardedAdsButton;         // loaded first once the service is ready
    Handle<RewardedAdsButtonTwo> rewardedAdsButtonTwo;   // loaded next

private:
    void loadOffers() override;
};

}  // namespace iw
