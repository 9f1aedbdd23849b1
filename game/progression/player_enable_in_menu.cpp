/*
 * Hides every listed character and then shows the selected one, so at most one is visible whatever
 * the scene had active.
 */
#include "game/progression/player_enable_in_menu.h"

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/prefs/player_prefs.h"
#include "game/schema/pref_keys.h"

namespace game {

void PlayerEnableInMenu::Awake() {
    const int selected = keys::SelectedCharacterIn(static_cast<int>(characterPrefabs.size()));
    for (eng::GameObject* g : characterPrefabs)
        if (g) g->SetActive(false);
    // An empty list, an index out of range or a null entry leaves all of them hidden.
    if (selected >= 0 && selected < static_cast<int>(characterPrefabs.size()) &&
        characterPrefabs[static_cast<std::size_t>(selected)])
        characterPrefabs[static_cast<std::size_t>(selected)]->SetActive(true);
}

void PlayerEnableInMenu::CheckWiring(eng::Wiring& wiring) const {
    wiring.RequireAll(characterPrefabs, "PlayerEnableInMenu.characterPrefabs");
}

}  // namespace game
