/*
 * Sets up the menuInterstitial placement; the first controller to wake fills instance, and later
 * ones leave it alone.
 */
#include "game/ads/interstitial_ads.h"

#include "game/ads/ad_unit_ids.h"

namespace game {

eng::Ref<InterstitialAds> InterstitialAds::instance;

InterstitialAds::InterstitialAds() : InterstitialController(AdUnitIds::menuInterstitial, 3, true) {}

void InterstitialAds::Awake() {
    if (!instance) instance = this;
}

}  // namespace game
