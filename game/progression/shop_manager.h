#pragma once
// The character shop: browse the catalogue with wrap-around, unlock a character for coins and
// select an unlocked one for the runs.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/wiring.h"
#include "game/progression/shop_element.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class ShopManager : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    std::vector<ShopElement> characters;
    int characterIndex = 0;                        // the character on show
    std::vector<eng::GameObject*> shopCharacters;  // one preview per character, same order
    eng::Button* buyButton = nullptr;              // its text child shows the price
    eng::Button* selectCharacterButton = nullptr;
    eng::Text* selectedButtonText = nullptr;  // taken from the select button's children
    int savedCharacterIndex = 0;

    void Start() override;
    void Update() override;

    void ChangeNextCharacter();
    void ChangePreviousCharacter();
    void SelectCharacter();
    void UnlockWithGems();
    void AddCurrency();  // a test control: +1000 coins
    void UpdateUI();

private:
    void Show(int index, bool on);
};

}  // namespace game
