#pragma once
// The run's rewarded ads: a free head start and a free score booster used at once, and coins on
// the game-over panel, each kept loaded in its own slot and shown when an ad button asks.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "game/ads/reward_ad_manager_base.h"

namespace game {

class RewardAdManagerInGame : public RewardAdManagerBase {
public:
    static eng::Ref<RewardAdManagerInGame> instance;

    RewardAdManagerInGame();

    std::string freeScoreBoosterAdUnitId;
    std::string freeHeadStartAdUnitId;
    std::string coinInGameAdUnit;

    std::shared_ptr<eng::ads::RewardedAd> _headStartRewardAd;
    std::shared_ptr<eng::ads::RewardedAd> _scoreBoosterRewardAd;
    std::shared_ptr<eng::ads::RewardedAd> _coinInGameRewarAd;

    void LoadHeadStartRewardedAd();
    void LoadScoreBoosterRewardedAd();
    void LoadCoinRewardAdInGame();

    void Awake() override;
    // Also loads the coin slot, so the game-over panel's coin ad is ready when that panel opens.
    void Start() override;

protected:
    bool PurposeOf(RewardType type, Purpose& out) override;
};

}  // namespace game
