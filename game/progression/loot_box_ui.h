#pragma once
// The loot-box panel: opens the boxes picked up in runs one at a time; the reward panel's
// collect button pays a fixed number of coins per box.
#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class LootBoxUI : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::Text* lootBoxText = nullptr;
    eng::Text* lootBoxInfo = nullptr;
    eng::GameObject* lootBoxPanel = nullptr;  // the per-frame work runs only while it shows
    eng::Button* lootBoxOpenButton = nullptr;
    eng::GameObject* lootBoxRewardPanel = nullptr;
    int rewardNumber = 500;  // coins per box
    int lootBoxNum = 0;

    void Update() override;

    void OpenLootBoxForReward();
    void GivePLayerlootBoxReward();
    // Pays, through the Collect, each box a closed game opened and never collected.
    void PayOwedRewards();
};

}  // namespace game
