#pragma once
// The shop's booster panel: the head-start and score-booster stocks and their buy buttons,
// each enabled exactly while the coin balance covers its price.
#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class BuyBoosters : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::GameObject* boostersPanel = nullptr;  // the per-frame work runs only while it shows
    eng::Text* scoreBoosterNumberText = nullptr;
    eng::Text* headStartNumberText = nullptr;
    eng::Button* scoreBoosterBuyButton = nullptr;
    eng::Button* headStartBuyButton = nullptr;
    int scoreBoosterNum = 0;
    int headStartNum = 0;
    int scoreBoosterPrice = 0;  // set in the scene
    int headStartPrice = 0;     // set in the scene

    void Start() override;
    void Update() override;

    void BuyScoreBooster();
    void BuyHeadStart();
    // Log lines only: boosters from a watched ad are granted by the reward manager.
    void RewardedAdForScoreBooster();
    void RewardedAdForHeadStart();
};

}  // namespace game
