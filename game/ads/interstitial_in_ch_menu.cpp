/*
 * Sets up the characterMenuInterstitial placement, whose draw is 0 or 1, and keeps the first
 * controller to wake in instance.
 */
#include "game/ads/interstitial_in_ch_menu.h"

#include "game/ads/ad_unit_ids.h"

namespace game {

eng::Ref<InterstitialInChMenu> InterstitialInChMenu::instance;

InterstitialInChMenu::InterstitialInChMenu()
    : InterstitialController(AdUnitIds::characterMenuInterstitial, 2, true) {}

void InterstitialInChMenu::Awake() {
    if (!instance) instance = this;
}

}  // namespace game
