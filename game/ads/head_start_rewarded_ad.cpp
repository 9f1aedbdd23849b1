/*
 * Pairs the menuHeadStart ad unit with a grant that adds one to the stored head-start count.
 */
#include "game/ads/head_start_rewarded_ad.h"

#include "game/ads/ad_unit_ids.h"
#include "game/ads/reward_manager.h"

namespace game {

HeadStartRewardedAd::HeadStartRewardedAd() : SingleRewardAdController(AdUnitIds::menuHeadStart) {}

void HeadStartRewardedAd::Grant() {
    RewardManager::GivePlayerHeadStart();
}

}  // namespace game
