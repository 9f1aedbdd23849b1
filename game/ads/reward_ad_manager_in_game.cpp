/*
 * Supplies the run's three purposes, head start, score booster and coins, to RewardAdManagerBase.
 * Start requests an ad for each slot and adds the close listener; from then on shows, grants and
 * reloads find their slot through PurposeOf. The separate load methods each request an ad for one
 * slot, and Fill destroys the ad that a new one replaces.
 */
#include "game/ads/reward_ad_manager_in_game.h"

#include "game/ads/ad_unit_ids.h"
#include "game/ads/reward_manager_in_game.h"

namespace game {

eng::Ref<RewardAdManagerInGame> RewardAdManagerInGame::instance;

RewardAdManagerInGame::RewardAdManagerInGame()
    : freeScoreBoosterAdUnitId(AdUnitIds::runScoreBooster),
      freeHeadStartAdUnitId(AdUnitIds::runHeadStart),
      coinInGameAdUnit(AdUnitIds::runCoin) {}

void RewardAdManagerInGame::Awake() {
    if (!instance) instance = this;
}

void RewardAdManagerInGame::Start() {
    InitializeAds();
    LoadRewardedAd(freeScoreBoosterAdUnitId, Fill(_scoreBoosterRewardAd, "Score Booster is loaded"));
    LoadRewardedAd(freeHeadStartAdUnitId, Fill(_headStartRewardAd, "HeadStart is loaded"));
    LoadCoinRewardAdInGame();
    // The base appends the method name, so the binding is listed as
    // RewardAdManagerInGame.OnAdClosed.
    ListenForClose("RewardAdManagerInGame");
}

void RewardAdManagerInGame::LoadHeadStartRewardedAd() {
    LoadRewardedAd(freeHeadStartAdUnitId, Fill(_headStartRewardAd, "HeadStart is loaded"));
}

void RewardAdManagerInGame::LoadScoreBoosterRewardedAd() {
    LoadRewardedAd(freeScoreBoosterAdUnitId, Fill(_scoreBoosterRewardAd, "ScoreBooster is loaded"));
}

void RewardAdManagerInGame::LoadCoinRewardAdInGame() {
    LoadRewardedAd(coinInGameAdUnit, Fill(_coinInGameRewarAd, " Coin In Game is loaded"));
}

bool RewardAdManagerInGame::PurposeOf(RewardType type, Purpose& out) {
    switch (type) {
        // Distinct from the menu's headStartReward: this grant goes to RewardManagerInGame, while
        // the menu's adds to the stored count.
        case RewardType::FreeHeadStart:
            out = {&_headStartRewardAd, freeHeadStartAdUnitId, "Rewarded the user with a HeadStart.",
                   [] { RewardManagerInGame::GivePlayerHeadStart(); }, "Free HeadStart is loaded"};
            return true;
        case RewardType::FreeScoreBooster:
            out = {&_scoreBoosterRewardAd, freeScoreBoosterAdUnitId, "Rewarded the user with a ScoreBooster.",
                   [] { RewardManagerInGame::GivePlayerScoreBooster(); }, " Free ScoreBooster is loaded"};
            return true;
        case RewardType::CoinInGame:
            out = {&_coinInGameRewarAd, coinInGameAdUnit, "Rewarded the user with a coin.",
                   [] { RewardManagerInGame::GiveCoinReward(); }, " Coin In Game is loaded"};
            return true;
        // Menu types end here. _currentRewardType starts as Coin, which is one of them, so a
        // reload before the first show request would load nothing.
        default:
            return false;
    }
}

}  // namespace game
