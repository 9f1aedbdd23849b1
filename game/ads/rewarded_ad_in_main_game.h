#pragma once
// The rewarded continue after a crash: the reward closes the continue offer and resumes the run
// without paying play-again coins. Its ShowAd is bound to the offer's watch-an-ad button.
#include "game/ads/single_reward_ad_controller.h"

namespace game {

class RewardedAdInMainGame : public SingleRewardAdController {
public:
    RewardedAdInMainGame();

protected:
    void Grant() override;
};

}  // namespace game
