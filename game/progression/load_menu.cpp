/*
 * Asks for the scene by name and stores nothing first.
 */
#include "game/progression/load_menu.h"

#include "engine/runtime/engine.h"

namespace game {

void LoadMenu::ToMenu() {
    eng::SceneManager::LoadScene("Menu");
}

}  // namespace game
