#pragma once
// The menu's reward granting: a coin or play-again-coin reward opens its panel, whose collect
// control pays it; a head start or a score booster goes straight into the stock.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
}

namespace game {

class RewardManager : public eng::Behaviour {
public:
    static eng::Ref<RewardManager> instance;

    eng::GameObject* rewardPanelOfGems = nullptr;
    eng::GameObject* rewardPanelOfPlayAgainCoins = nullptr;

    // Rewards earned: each opens its panel and owes one payment.
    void GivePlayerCoinReward();
    void GivePlayerPlayAgainCoinReward();
    static void GivePlayerHeadStart();
    static void GivePlayerScoreBooster();

    // Bound on the panels' collect controls. Each pays one earned reward; with none owed (a
    // second press, a panel shown again) it pays nothing.
    void AddRewardedCoins(int rewardNum);
    void AddRewardedPlayAgainCoins(int rewardNum);
    int coinRewardsOwed() const { return coinRewardsOwed_; }
    int playAgainCoinRewardsOwed() const { return playAgainCoinRewardsOwed_; }

    // The grants of the ad code, through `instance`; with no RewardManager in the scene the
    // reward is lost and the log says so.
    static void GiveCoinReward();
    static void GivePlayAgainCoinReward();

    void Awake() override;

private:
    int coinRewardsOwed_ = 0;
    int playAgainCoinRewardsOwed_ = 0;
};

}  // namespace game
