/*
 * Supplies the run's score-booster ad unit and passes its reward to RewardManagerInGame, which
 * logs an error when the scene has no ScoreBoster.
 */
#include "game/ads/score_booster_in_game_rewarded_ad.h"

#include "game/ads/ad_unit_ids.h"
#include "game/ads/reward_manager_in_game.h"

namespace game {

ScoreBoosterInGameRewardedAd::ScoreBoosterInGameRewardedAd()
    : SingleRewardAdController(AdUnitIds::runScoreBooster) {}

void ScoreBoosterInGameRewardedAd::Grant() {
    RewardManagerInGame::GivePlayerScoreBooster();
}

}  // namespace game
