/*
 * Loads two offers, one after the other, once initialisation has completed.
 */
#include "game/frontend/ads_initializer.h"

namespace iw {

void AdsInitializer::loadOffers() {
    rewardedAdsButton->LoadAd();
    rewardedAdsButtonTwo->LoadAd();
}

}  // namespace iw
