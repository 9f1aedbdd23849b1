#pragma once
// Private to game/.
// The run's free head start as a self-contained ad: the reward starts it at once.
#include "game/ads/single_reward_ad_controller.h"

namespace game {

class HeadStartInGameRewardedAd : public SingleRewardAdController {
public:
    HeadStartInGameRewardedAd();

protected:
    void Grant() override;
};

}  // namespace game
