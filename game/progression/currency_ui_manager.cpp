/*
 * Each text is filled independently if it is set, and a key with no stored value shows
 * keys::IntDefault. Nothing is written back to the store.
 */
#include "game/progression/currency_ui_manager.h"

#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/schema/pref_keys.h"

namespace game {

void CurrencyUIManager::Update() {
    if (gemCoinText)
        gemCoinText->text = std::to_string(eng::PlayerPrefs::GetInt(keys::InGameCurrency, keys::IntDefault));
    if (playAgainCoinText)
        playAgainCoinText->text =
            std::to_string(eng::PlayerPrefs::GetInt(keys::PlayAgainCoinNum, keys::IntDefault));
}

}  // namespace game
