/*
 * Credits the menu's ad rewards in PlayerPrefs, in two ways. Head starts and score boosters are
 * added to the stock at once, while coins and play-again coins first add one to a count of owed
 * rewards and open a panel. Collecting takes one off that count and adds the amount, and
 * PayOwedRewards does the same for whatever is still owed. Only the number of rewards is stored,
 * so the caller sets the amount at payment.
 */
#include "game/ads/reward_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/schema/pref_keys.h"

namespace game {

using eng::PlayerPrefs;

eng::Ref<RewardManager> RewardManager::instance;

namespace {

void Add(const char* key, int amount) {
    PlayerPrefs::AddInt(key, amount);
}

void Open(eng::GameObject* panel, const char* name) {
    if (panel)
        panel->SetActive(true);
    else
        eng::Debug::LogError(std::string("RewardManager has no ") + name + "; the reward waits unseen.");
}

int Owed(const char* key) {
    return PlayerPrefs::GetInt(key, 0);
}

// Pays one owed reward, and takes it off what is owed in the same transaction.
void Collect(const char* owedKey, const char* key, int amount) {
    // With 2 owed and an amount of 50, one call leaves 1 owed and adds 50; at 0 owed it changes
    // nothing.
    if (Owed(owedKey) <= 0) return;
    // Lives to the end of the function, so it spans both writes below.
    PlayerPrefs::Transaction collect;
    PlayerPrefs::AddInt(owedKey, -1);
    Add(key, amount);
}

}  // namespace

void RewardManager::Awake() {
    if (!instance) instance = this;
}

void RewardManager::GivePlayerCoinReward() {
    // Recorded before the panel opens, so a missing panel leaves the reward still owed.
    PlayerPrefs::AddInt(keys::CoinAdRewardsOwed, 1);
    Open(rewardPanelOfGems, "rewardPanelOfGems");
}

void RewardManager::GivePlayerPlayAgainCoinReward() {
    PlayerPrefs::AddInt(keys::PlayAgainCoinAdRewardsOwed, 1);
    Open(rewardPanelOfPlayAgainCoins, "rewardPanelOfPlayAgainCoins");
}

void RewardManager::GivePlayerHeadStart() {
    Add(keys::HeadStartNum, 1);
}

void RewardManager::GivePlayerScoreBooster() {
    Add(keys::ScoreBoosterNum, 1);
}

void RewardManager::AddRewardedCoins(int rewardNum) {
    Collect(keys::CoinAdRewardsOwed, keys::InGameCurrency, rewardNum);
}

void RewardManager::AddRewardedPlayAgainCoins(int rewardNum) {
    Collect(keys::PlayAgainCoinAdRewardsOwed, keys::PlayAgainCoinNum, rewardNum);
}

int RewardManager::coinRewardsOwed() {
    return Owed(keys::CoinAdRewardsOwed);
}

int RewardManager::playAgainCoinRewardsOwed() {
    return Owed(keys::PlayAgainCoinAdRewardsOwed);
}

void RewardManager::PayOwedRewards(int coinReward, int playAgainCoinReward) {
    // The count is read once, before the loop; 3 owed at 100 coins makes three payments, 300 in
    // all, and leaves none owed.
    for (int owed = coinRewardsOwed(); owed > 0; --owed) AddRewardedCoins(coinReward);
    for (int owed = playAgainCoinRewardsOwed(); owed > 0; --owed)
        AddRewardedPlayAgainCoins(playAgainCoinReward);
}

void RewardManager::GiveCoinReward() {
    if (instance)
        instance->GivePlayerCoinReward();
    else
        eng::Debug::LogError("No RewardManager in this scene: the coin reward is lost.");
}

void RewardManager::GivePlayAgainCoinReward() {
    if (instance)
        instance->GivePlayerPlayAgainCoinReward();
    else
        eng::Debug::LogError("No RewardManager in this scene: the play-again coin reward is lost.");
}

}  // namespace game
