/*
 * Maps the four menu reward types to their slot, ad unit, grant and log lines for
 * RewardAdManagerBase. Start requests an ad for each slot; after that the base asks PurposeOf
 * which slot to show, what to grant and what to reload. The slot pointers it hands out point at
 * members, so they are valid only while this manager lives.
 */
#include "game/ads/reward_ad_manager.h"

#include "engine/core/log.h"
#include "game/ads/ad_unit_ids.h"
#include "game/ads/reward_manager.h"

namespace game {

eng::Ref<RewardAdManager> RewardAdManager::instance;

RewardAdManager::RewardAdManager()
    : coinAdUnitId(AdUnitIds::menuCoin),
      playAgainCoinAdUnitId(AdUnitIds::playAgainCoin),
      headStartRewardAdUnitId(AdUnitIds::menuHeadStart),
      scoreBoosterRewardAdUnitId(AdUnitIds::menuScoreBooster) {}

void RewardAdManager::Awake() {
    if (!instance) instance = this;
}

void RewardAdManager::Start() {
    InitializeAds();
    LoadRewardedAd(coinAdUnitId, Fill(_coinRewardAd, "Coin is loaded"));
    LoadRewardedAd(playAgainCoinAdUnitId, Fill(_playAgainCoinAd, "PlayAgain is loaded"));
    LoadScoreBoosterRewardedAd();
    LoadHeadStartRewardedAd();
    // Binding last is early enough: load results arrive as dispatcher jobs after Start, and an
    // ad's close is hooked only there.
    ListenForClose("RewardAdManager");
}

void RewardAdManager::LoadHeadStartRewardedAd() {
    LoadRewardedAd(headStartRewardAdUnitId, Fill(_headStartRewardAd, "HeadStart is loaded"));
}

void RewardAdManager::LoadScoreBoosterRewardedAd() {
    LoadRewardedAd(scoreBoosterRewardAdUnitId, Fill(_scoreBoosterRewardAd, "ScoreBooster is loaded"));
}

bool RewardAdManager::PurposeOf(RewardType type, Purpose& out) {
    switch (type) {
        case RewardType::Coin:
            // The grant looks up RewardManager::instance when the reward arrives, so no
            // RewardManager has to exist at this point.
            out = {&_coinRewardAd, coinAdUnitId, "Rewarded the user with a coin.",
                   [] { RewardManager::GiveCoinReward(); }, "Coin is loaded"};
            return true;
        case RewardType::PlayAgainCoin:
            out = {&_playAgainCoinAd, playAgainCoinAdUnitId, "Rewarded the user with a PlayAgainCoin.",
                   [] { RewardManager::GivePlayAgainCoinReward(); }, "PlayAgain is loaded"};
            return true;
        case RewardType::headStartReward:
            out = {&_headStartRewardAd, headStartRewardAdUnitId, "Rewarded the user with a HeadStart.",
                   [] { RewardManager::GivePlayerHeadStart(); }, "HeadStart is loaded"};
            return true;
        case RewardType::scoreBoosterReward:
            out = {&_scoreBoosterRewardAd, scoreBoosterRewardAdUnitId,
                   "Rewarded the user with a ScoreBooster.", [] { RewardManager::GivePlayerScoreBooster(); },
                   "ScoreBooster is loaded"};
            return true;
        // A type of the run, such as CoinInGame, ends here, and ShowRewardedAd logs it as invalid.
        default:
            return false;
    }
}

}  // namespace game
