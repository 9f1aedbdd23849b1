#pragma once
// Private to game/.
// The oldest menu's scene buttons.
#include "engine/core/component.h"

namespace game {

class MainMenu : public eng::Behaviour {
public:
    void PlayGame();       // "Menu"
    void SelectionMenu();  // "Character Selection"
    void BackButton();     // "Menu"
};

}  // namespace game
