#pragma once
// The newer main menu: opens the missions and store panels and loads its character shop.
// The volume sliders belong here as well; they come with the settings.
#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace game {

class MainMenuUpdated : public eng::Behaviour {
public:
    eng::GameObject* missionMenuPanel = nullptr;
    eng::GameObject* storeMenuPanel = nullptr;

    void EnableMissionMenu();
    void EnableStorePanel();
    void LoadCharacterSelection();  // "Character Selection 2"
};

}  // namespace game
