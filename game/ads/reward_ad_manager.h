#pragma once
// The menu's rewarded ads: coins, play-again coins, a head start and a score booster for the stock,
// each kept loaded in its own slot and shown when an ad button asks for its RewardType.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "game/ads/reward_ad_manager_base.h"

namespace game {

class RewardAdManager : public RewardAdManagerBase {
public:
    static eng::Ref<RewardAdManager> instance;

    RewardAdManager();

    std::string coinAdUnitId;
    std::string playAgainCoinAdUnitId;
    std::string headStartRewardAdUnitId;
    std::string scoreBoosterRewardAdUnitId;

    std::shared_ptr<eng::ads::RewardedAd> _coinRewardAd;
    std::shared_ptr<eng::ads::RewardedAd> _playAgainCoinAd;
    std::shared_ptr<eng::ads::RewardedAd> _headStartRewardAd;
    std::shared_ptr<eng::ads::RewardedAd> _scoreBoosterRewardAd;

    void LoadHeadStartRewardedAd();
    void LoadScoreBoosterRewardedAd();

    void Awake() override;
    void Start() override;

protected:
    bool PurposeOf(RewardType type, Purpose& out) override;
};

}  // namespace game
