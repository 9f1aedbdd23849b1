/*
 * Ties the run-continue ad unit to GameManager's SecondChanceReward, which the base controller
 * reaches through Grant when a reward arrives.
 */
#include "game/ads/rewarded_ad_in_main_game.h"

#include "game/ads/ad_unit_ids.h"
#include "game/run/game_manager.h"

namespace game {

RewardedAdInMainGame::RewardedAdInMainGame() : SingleRewardAdController(AdUnitIds::runContinue) {}

void RewardedAdInMainGame::Grant() {
    GameManager::Instance->SecondChanceReward();
}

}  // namespace game
