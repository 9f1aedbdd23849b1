#include "game/ads/reward_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/pref_keys.h"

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

}  // namespace

void RewardManager::Awake() {
    if (!instance) instance = this;
}

void RewardManager::GivePlayerCoinReward() {
    ++coinRewardsOwed_;
    Open(rewardPanelOfGems, "rewardPanelOfGems");
}

void RewardManager::GivePlayerPlayAgainCoinReward() {
    ++playAgainCoinRewardsOwed_;
    Open(rewardPanelOfPlayAgainCoins, "rewardPanelOfPlayAgainCoins");
}

void RewardManager::GivePlayerHeadStart() {
    Add(keys::HeadStartNum, 1);
}

void RewardManager::GivePlayerScoreBooster() {
    Add(keys::ScoreBoosterNum, 1);
}

void RewardManager::AddRewardedCoins(int rewardNum) {
    if (coinRewardsOwed_ <= 0) return;
    --coinRewardsOwed_;
    Add(keys::InGameCurrency, rewardNum);
}

void RewardManager::AddRewardedPlayAgainCoins(int rewardNum) {
    if (playAgainCoinRewardsOwed_ <= 0) return;
    --playAgainCoinRewardsOwed_;
    Add(keys::PlayAgainCoinNum, rewardNum);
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
