/*
 * Copies two stored balances into their texts each frame and loads a fixed scene for each button.
 * The methods share no state, so they can be called in any order.
 */
#include "game/progression/main_menu_home.h"

#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/schema/pref_keys.h"

namespace game {

void MainMenuHome::Update() {
    if (gemsText)
        gemsText->text = std::to_string(eng::PlayerPrefs::GetInt(keys::TotalGems, keys::IntDefault));
    if (loveText) loveText->text = std::to_string(eng::PlayerPrefs::GetInt(keys::LoveCoin, keys::IntDefault));
}

void MainMenuHome::PlayGame() {
    eng::SceneManager::LoadScene("Level");
}

void MainMenuHome::SelectionMenu() {
    eng::SceneManager::LoadScene("Character Selection");
}

void MainMenuHome::BackButton() {
    eng::SceneManager::LoadScene("Menu");
}

// Only loveText is required; gemsText may be left unset, and Update then skips it.
void MainMenuHome::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(loveText, "MainMenuHome.loveText");
}

}  // namespace game
