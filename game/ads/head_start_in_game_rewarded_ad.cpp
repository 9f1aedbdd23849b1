/*
 * Pairs the runHeadStart ad unit, which RewardAdManagerInGame also loads from, with the run's own
 * head-start grant.
 */
#include "game/ads/head_start_in_game_rewarded_ad.h"

#include "game/ads/ad_unit_ids.h"
#include "game/ads/reward_manager_in_game.h"

namespace game {

HeadStartInGameRewardedAd::HeadStartInGameRewardedAd() : SingleRewardAdController(AdUnitIds::runHeadStart) {}

void HeadStartInGameRewardedAd::Grant() {
    RewardManagerInGame::GivePlayerHeadStart();
}

}  // namespace game
