#pragma once
// The older rewarded-ad offer; behaves exactly like RewardedAdsButtonTwo.

#include "game/frontend/rewarded_ads_button_base.h"

namespace iw {

class RewardedAdsButton final : public RewardedAdsButtonBase {};

}  // namespace iw
