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
    // Opens the panel and owes one payment, kept in the store at once.
    void GivePlayerCoinReward();

    // Bound on the panel's collect control: pays one earned reward; with none owed, nothing.
    void AddRewardedCoins(int rewardNum);
    static int coinRewardsOwed();
    // What a closed game left owed (the ad watched, its Collect never pressed), paid as Collect
    // pays it: at the next start of the menu or a run.
    static void PayOwedRewards(int rewardNum);

    // The coin grant of the ad code, through `instance`; with none in the scene the reward is
    // lost and the log says so.
    static void GiveCoinReward();

    void Awake() override;
};

}  // namespace game
