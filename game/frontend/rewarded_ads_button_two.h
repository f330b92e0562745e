#pragma once
// A rewarded-ad offer of a mission: the start bonus or the continue after defeat.

#include "game/frontend/rewarded_ads_button_base.h"

namespace iw {

class RewardedAdsButtonTwo final : public RewardedAdsButtonBase {};

}  // namespace iw
