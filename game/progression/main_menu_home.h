#pragma once
// The home menu: gems and love coins shown every frame, and its scene buttons.
#include "engine/core/component.h"
#include "engine/core/wiring.h"

namespace eng {
class Text;
}

namespace game {

class MainMenuHome : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::Text* gemsText = nullptr;  // "TotalGems"
    eng::Text* loveText = nullptr;  // "LoveCoin"

    void Update() override;

    void PlayGame();       // "Level"
    void SelectionMenu();  // "Character Selection"
    void BackButton();     // "Menu"
};

}  // namespace game
