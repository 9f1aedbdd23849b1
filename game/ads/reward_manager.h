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

    // Rewards earned: each opens its panel and owes one payment, kept in the store at once.
    void GivePlayerCoinReward();
    void GivePlayerPlayAgainCoinReward();
    static void GivePlayerHeadStart();
    static void GivePlayerScoreBooster();

    // Bound on the panels' collect controls. Each pays one earned reward; with none owed (a
    // second press, a panel shown again) it pays nothing.
    void AddRewardedCoins(int rewardNum);
    void AddRewardedPlayAgainCoins(int rewardNum);
    static int coinRewardsOwed();
    static int playAgainCoinRewardsOwed();
    // What a closed game left owed (an ad watched, its Collect never pressed), paid by Collect
    // itself: at the menu's start.
    void PayOwedRewards(int coinReward, int playAgainCoinReward);

    // The grants of the ad code, through `instance`; with no RewardManager in the scene the
    // reward is lost and the log says so.
    static void GiveCoinReward();
    static void GivePlayAgainCoinReward();

    void Awake() override;
};

}  // namespace game
