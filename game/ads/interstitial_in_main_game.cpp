/*
 * Sets up the runInterstitial placement with showOneIn 1, which skips the random draw, and
 * registers the first controller to wake.
 */
#include "game/ads/interstitial_in_main_game.h"

#include "game/ads/ad_unit_ids.h"

namespace game {

eng::Ref<InterstitialInMainGame> InterstitialInMainGame::instance;

InterstitialInMainGame::InterstitialInMainGame()
    : InterstitialController(AdUnitIds::runInterstitial, 1, false) {}

void InterstitialInMainGame::Awake() {
    if (!instance) instance = this;
}

}  // namespace game
