#pragma once
// The score booster offered at the start of a run: doubles the score rate for the rest of the run,
// from the stock, or through a buy panel that holds the run while the stock is empty.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/wiring.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace game {

// "Boster", here and in the members below, is the spelling the scenes and the store use: keep it.
class ScoreBoster : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    // What one booster does to the score rate.
    static constexpr float kBoost = 2;

    // The first score booster keeps the slot.
    static eng::Ref<ScoreBoster> instance;

    int scoreBosterNum = 0;
    int buyPrice = 0;  // coins
    eng::Text* scoreBosterNumberText = nullptr;
    eng::Text* testNumOfCurrency = nullptr;
    eng::GameObject* scoreBosterBuyPanel = nullptr;
    eng::Button* scoreBosterButton = nullptr;
    eng::Button* scoreBoosterBuyButton = nullptr;

    void Awake() override;
    void Update() override;

    void ScoreBost();
    // No balance check: the buy button is interactable only while the balance covers the price.
    void BuyScoreBooster();
    // Served by the in-run score-booster ad once it has paid out.
    void ScoreBoostReward();
    void CloseScoreBoosterBuyPanel();
    // A test control: adds the price to the balance.
    void AddCurrency();
};

}  // namespace game
