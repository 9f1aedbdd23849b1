#pragma once
// The run's reward granting: a free head start or score booster starts at once; the game-over
// panel's coin reward opens its panel, whose collect control pays it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
}

namespace game {

class RewardManagerInGame : public eng::Behaviour {
public:
    static eng::Ref<RewardManagerInGame> instance;

    eng::GameObject* coinRewardForGameOverPanel = nullptr;

    static void GivePlayerHeadStart();
    static void GivePlayerScoreBooster();
    // Opens the panel and owes one payment.
    void GivePlayerCoinReward();

    // Bound on the panel's collect control: pays one earned reward; with none owed, nothing.
    void AddRewardedCoins(int rewardNum);
    int coinRewardsOwed() const { return coinRewardsOwed_; }

    // The coin grant of the ad code, through `instance`; with none in the scene the reward is
    // lost and the log says so.
    static void GiveCoinReward();

    void Awake() override;

private:
    int coinRewardsOwed_ = 0;
};

}  // namespace game
