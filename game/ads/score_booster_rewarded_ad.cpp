/*
 * Pairs the menu's score-booster ad unit with the RewardManager grant that the base controller
 * triggers on a reward.
 */
#include "game/ads/score_booster_rewarded_ad.h"

#include "game/ads/ad_unit_ids.h"
#include "game/ads/reward_manager.h"

namespace game {

ScoreBoosterRewardedAd::ScoreBoosterRewardedAd() : SingleRewardAdController(AdUnitIds::menuScoreBooster) {}

void ScoreBoosterRewardedAd::Grant() {
    RewardManager::GivePlayerScoreBooster();
}

}  // namespace game
