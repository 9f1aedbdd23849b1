#pragma once
// The upgrade panel: buys longer glider, magnet and score-multiplier power-ups, one level at a
// time, from one price and duration table shared by all three.
#include "engine/core/component.h"

namespace eng {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

class PowerupsUpgrade : public eng::Behaviour {
public:
    eng::GameObject* UpgradePanel = nullptr;  // not used by the operations

    eng::Slider* gliderUpgradeSlider = nullptr;  // value = level, maximum = top level
    eng::Button* gliderUpgradeButton = nullptr;
    eng::GameObject* maxUpgradedTextGlider = nullptr;
    eng::Text* gliderTimeText = nullptr;
    eng::Text* priceTextOfGlider = nullptr;
    int durationOnGlider = 0;
    int gliderUpgradePrice = 0;

    eng::Slider* magnetUpgradeSlider = nullptr;
    eng::Button* magnetUpgradeButton = nullptr;
    eng::GameObject* maxUpgradedTextMagnet = nullptr;
    eng::Text* magnetTimeText = nullptr;
    eng::Text* priceTextOfMagnet = nullptr;
    int durationOfMagnet = 0;
    int magnetUpgradePrice = 0;

    eng::Slider* scoreMultiplierUpgradeSlider = nullptr;
    eng::Button* scoreMultipliersUpgradeButton = nullptr;
    eng::GameObject* maxUpgradedTextMult = nullptr;
    eng::Text* scoreMultTimeText = nullptr;
    eng::Text* priceTextOfScoreMult = nullptr;
    int durationOfScoreMultiplier = 0;
    int scoreMultUpgradePrice = 0;

    void Start() override;
    void CheckWiring(eng::Wiring& wiring) const override;

    void GliderUpgradeButton();
    void MangetUpgradeButton();
    void ScoreMultiplierUpgrade();

    void UpdateAllUpgradesUI();
    void UpdateGliderUI();
    void UpdateMagnetUI();
    void UpdateMultUI();

    // The price of the upgrade after a level (unknown levels read as level 0).
    static int UpgradePrice(int level);

private:
    struct Row;
    static const Row kRows[3];
    void UpdateUI(const Row& r);
    void Upgrade(const Row& r);
};

}  // namespace game
