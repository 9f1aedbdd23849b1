/*
 * Ties the menuCoin ad unit to the coin reward that RewardManager's live instance hands out.
 */
#include "game/ads/coin_rewarded_ad.h"

#include "game/ads/ad_unit_ids.h"
#include "game/ads/reward_manager.h"

namespace game {

CoinRewardedAd::CoinRewardedAd() : SingleRewardAdController(AdUnitIds::menuCoin) {}

void CoinRewardedAd::Grant() {
    RewardManager::GiveCoinReward();
}

}  // namespace game
