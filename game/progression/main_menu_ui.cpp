/*
 * Reads the stored score and never changes it; without a text, Update does nothing.
 */
#include "game/progression/main_menu_ui.h"

#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/schema/pref_keys.h"

namespace game {

void MainMenuUI::Update() {
    if (highScoreText)
        highScoreText->text = std::to_string(eng::PlayerPrefs::GetInt(keys::HighScore, keys::IntDefault));
}

}  // namespace game
