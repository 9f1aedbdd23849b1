/*
 * Asks the scene manager to load the scene named "Menu".
 */
#include "game/progression/load_menu.h"

#include "engine/core/engine.h"

namespace game {

void LoadMenu::ToMenu() {
    eng::SceneManager::LoadScene("Menu");
}

}  // namespace game
