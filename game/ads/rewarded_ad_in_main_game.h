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
    // The offer's clock stands still while its ad is up, and goes on if the ad gives nothing.
    void Showing() override;
    void NotGranted() override;
};

}  // namespace game
