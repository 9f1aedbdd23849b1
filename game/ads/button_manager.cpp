/*
 * Passes each ad button's press, as a reward type, to the menu's or the run's ad manager. The
 * public methods keep no state and differ only in the type they send and the helper they go
 * through. Each helper finds its manager through a static instance pointer and logs an error when
 * that is null.
 */
#include "game/ads/button_manager.h"

#include "engine/core/log.h"
#include "game/ads/reward_ad_manager.h"
#include "game/ads/reward_ad_manager_in_game.h"

namespace game {

namespace {

// A button bound in a scene without the manager it needs: the press does nothing, and the log
// names the missing piece.
void ShowOnMenuManager(RewardType type) {
    // The pointer is read again at each press, so a manager that appears or goes away between
    // presses is taken into account.
    if (RewardAdManager::instance)
        RewardAdManager::instance->ShowRewardedAd(type);
    else
        eng::Debug::LogError("No RewardAdManager in this scene: the ad button does nothing.");
}

void ShowOnRunManager(RewardType type) {
    if (RewardAdManagerInGame::instance)
        RewardAdManagerInGame::instance->ShowRewardedAd(type);
    else
        eng::Debug::LogError("No RewardAdManagerInGame in this scene: the ad button does nothing.");
}

}  // namespace

void ButtonManager::ShowCoinRewardedAd() {
    ShowOnMenuManager(RewardType::Coin);
}
void ButtonManager::ShowPlayAgainCoinRewardedAd() {
    ShowOnMenuManager(RewardType::PlayAgainCoin);
}
void ButtonManager::ShowHeadStartRewardedAd() {
    ShowOnMenuManager(RewardType::headStartReward);
}
void ButtonManager::ShowScoreBoosterRewardedAd() {
    ShowOnMenuManager(RewardType::scoreBoosterReward);
}
void ButtonManager::ShowFreeHeadStartRewardedAd() {
    ShowOnRunManager(RewardType::FreeHeadStart);
}
void ButtonManager::ShowFreeScoreBoosterRewardedAd() {
    ShowOnRunManager(RewardType::FreeScoreBooster);
}
void ButtonManager::ShowCoinInGameRewardedAd() {
    ShowOnRunManager(RewardType::CoinInGame);
}

}  // namespace game
