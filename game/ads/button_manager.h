#pragma once
// Turns a watch-an-ad button's press into a show request of one RewardType on the manager that
// serves it. Every operation is bound to a button in a scene.
#include "engine/core/component.h"

namespace game {

class ButtonManager : public eng::Behaviour {
public:
    // The menu's manager (RewardAdManager).
    void ShowCoinRewardedAd();
    void ShowPlayAgainCoinRewardedAd();
    void ShowHeadStartRewardedAd();
    void ShowScoreBoosterRewardedAd();
    // The run's manager (RewardAdManagerInGame).
    void ShowFreeHeadStartRewardedAd();
    void ShowFreeScoreBoosterRewardedAd();
    void ShowCoinInGameRewardedAd();
};

}  // namespace game
