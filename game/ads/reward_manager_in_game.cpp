#include "game/ads/reward_manager_in_game.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/boosters/head_start.h"
#include "game/boosters/score_boster.h"
#include "game/run/pref_keys.h"

namespace game {

using eng::PlayerPrefs;

eng::Ref<RewardManagerInGame> RewardManagerInGame::instance;

void RewardManagerInGame::Awake() {
    if (!instance) instance = this;
}

void RewardManagerInGame::GivePlayerHeadStart() {
    if (HeadStart::instance)
        HeadStart::instance->HeadStartReward();
    else
        eng::Debug::LogError("No HeadStart in this scene: the free head start is lost.");
}

void RewardManagerInGame::GivePlayerScoreBooster() {
    if (ScoreBoster::instance)
        ScoreBoster::instance->ScoreBoostReward();
    else
        eng::Debug::LogError("No ScoreBoster in this scene: the free score booster is lost.");
}

void RewardManagerInGame::GivePlayerCoinReward() {
    ++coinRewardsOwed_;
    if (coinRewardForGameOverPanel)
        coinRewardForGameOverPanel->SetActive(true);
    else
        eng::Debug::LogError(
            "RewardManagerInGame has no coinRewardForGameOverPanel; the reward waits unseen.");
}

void RewardManagerInGame::AddRewardedCoins(int rewardNum) {
    if (coinRewardsOwed_ <= 0) return;
    --coinRewardsOwed_;
    PlayerPrefs::AddInt(keys::InGameCurrency, rewardNum);
}

void RewardManagerInGame::GiveCoinReward() {
    if (instance)
        instance->GivePlayerCoinReward();
    else
        eng::Debug::LogError("No RewardManagerInGame in this scene: the coin reward is lost.");
}

}  // namespace game
