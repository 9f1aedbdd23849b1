/*
 * Loads fixed scenes by name from the menu's buttons; PlayGame and BackButton both lead to "Menu".
 */
#include "game/progression/older/main_menu.h"

#include "engine/runtime/engine.h"

namespace game {

void MainMenu::PlayGame() {
    eng::SceneManager::LoadScene("Menu");
}

void MainMenu::SelectionMenu() {
    eng::SceneManager::LoadScene("Character Selection");
}

void MainMenu::BackButton() {
    eng::SceneManager::LoadScene("Menu");
}

}  // namespace game
