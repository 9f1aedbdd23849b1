/*
 * Pairs the playAgainCoin ad unit with a grant that needs a live RewardManager to receive it.
 */
#include "game/ads/play_again_coin_rewarded_ad.h"

#include "game/ads/ad_unit_ids.h"
#include "game/ads/reward_manager.h"

namespace game {

PlayAgainCoinRewardedAd::PlayAgainCoinRewardedAd() : SingleRewardAdController(AdUnitIds::playAgainCoin) {}

void PlayAgainCoinRewardedAd::Grant() {
    RewardManager::GivePlayAgainCoinReward();
}

}  // namespace game
