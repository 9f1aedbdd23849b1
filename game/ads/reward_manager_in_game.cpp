/*
 * Hands out the rewards of ads watched during a run. Head start and score booster go straight to
 * their own controllers, and with no such controller they are lost because nothing is stored.
 * Coins go through a count in PlayerPrefs: GivePlayerCoinReward raises it and opens the panel, and
 * Collect lowers it by one for each payment.
 */
#include "game/ads/reward_manager_in_game.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/boosters/head_start.h"
#include "game/boosters/score_boster.h"
#include "game/schema/pref_keys.h"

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
    // Written first, so the debt stands even if the panel is missing or its reward is not
    // collected.
    PlayerPrefs::AddInt(keys::GameOverCoinAdRewardsOwed, 1);
    if (coinRewardForGameOverPanel)
        coinRewardForGameOverPanel->SetActive(true);
    else
        eng::Debug::LogError(
            "RewardManagerInGame has no coinRewardForGameOverPanel; the reward waits unseen.");
}

namespace {

// Pays one owed reward, and takes it off what is owed in the same transaction.
void Collect(int rewardNum) {
    // Stops a second press from paying again: with 1 owed, the first call pays and leaves 0, and
    // the next returns here.
    if (RewardManagerInGame::coinRewardsOwed() <= 0) return;
    PlayerPrefs::Transaction collect;
    PlayerPrefs::AddInt(keys::GameOverCoinAdRewardsOwed, -1);
    PlayerPrefs::AddInt(keys::InGameCurrency, rewardNum);
}

}  // namespace

void RewardManagerInGame::AddRewardedCoins(int rewardNum) {
    Collect(rewardNum);
}

int RewardManagerInGame::coinRewardsOwed() {
    return PlayerPrefs::GetInt(keys::GameOverCoinAdRewardsOwed, 0);
}

// Needs no instance, so it works in a scene without this manager. With 2 owed and rewardNum 30 it
// pays 60.
void RewardManagerInGame::PayOwedRewards(int rewardNum) {
    // The panel's Collect, without the panel: the menu pays it too.
    for (int owed = coinRewardsOwed(); owed > 0; --owed) Collect(rewardNum);
}

void RewardManagerInGame::GiveCoinReward() {
    if (instance)
        instance->GivePlayerCoinReward();
    else
        eng::Debug::LogError("No RewardManagerInGame in this scene: the coin reward is lost.");
}

}  // namespace game
