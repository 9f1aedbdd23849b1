#pragma once
// A way back to the main menu from any scene.
#include "engine/core/component.h"

namespace game {

class LoadMenu : public eng::Behaviour {
public:
    void ToMenu();  // "Menu"
};

}  // namespace game
