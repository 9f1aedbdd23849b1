#pragma once
// Private to game/.
// The run's free score booster as a self-contained ad: the reward starts it at once.
#include "game/ads/single_reward_ad_controller.h"

namespace game {

class ScoreBoosterInGameRewardedAd : public SingleRewardAdController {
public:
    ScoreBoosterInGameRewardedAd();

protected:
    void Grant() override;
};

}  // namespace game
