#pragma once
// Private to game/.
// The menu's head-start reward as a self-contained ad: one more head start in stock.
#include "game/ads/single_reward_ad_controller.h"

namespace game {

class HeadStartRewardedAd : public SingleRewardAdController {
public:
    HeadStartRewardedAd();

protected:
    void Grant() override;
};

}  // namespace game
