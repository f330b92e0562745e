/*
 * Loads the single offer once the base class hears that initialisation completed.
 */
#include "game/frontend/ads_initializer_two.h"

namespace iw {

void AdsInitializerTwo::loadOffers() { rewardedAdsButtonTwo->LoadAd(); }

}  // namespace iw
