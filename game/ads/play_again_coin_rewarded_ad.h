#pragma once
// Private to game/.
// The play-again-coin reward as a self-contained ad: the reward opens its reward panel.
#include "game/ads/single_reward_ad_controller.h"

namespace game {

class PlayAgainCoinRewardedAd : public SingleRewardAdController {
public:
    PlayAgainCoinRewardedAd();

protected:
    void Grant() override;
};

}  // namespace game
