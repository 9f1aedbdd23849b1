#include "game/progression/main_menu_updated.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

void MainMenuUpdated::EnableMissionMenu() {
    if (missionMenuPanel) missionMenuPanel->SetActive(true);
}

void MainMenuUpdated::EnableStorePanel() {
    if (storeMenuPanel) storeMenuPanel->SetActive(true);
}

void MainMenuUpdated::LoadCharacterSelection() {
    eng::SceneManager::LoadScene("Character Selection 2");
}

}  // namespace game
