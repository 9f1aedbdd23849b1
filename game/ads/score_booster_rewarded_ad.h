#pragma once
// Private to game/.
// The menu's score-booster reward as a self-contained ad: one more score booster in stock.
#include "game/ads/single_reward_ad_controller.h"

namespace game {

class ScoreBoosterRewardedAd : public SingleRewardAdController {
public:
    ScoreBoosterRewardedAd();

protected:
    void Grant() override;
};

}  // namespace game
