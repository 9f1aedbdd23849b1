#pragma once
// Private to game/.
// The menu's coin reward as a self-contained ad: the reward opens the coin reward panel.
#include "game/ads/single_reward_ad_controller.h"

namespace game {

class CoinRewardedAd : public SingleRewardAdController {
public:
    CoinRewardedAd();

protected:
    void Grant() override;
};

}  // namespace game
