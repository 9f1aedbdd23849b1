#include "game/progression/currency_ui_manager.h"

#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"

namespace game {

void CurrencyUIManager::Update() {
    if (gemCoinText) gemCoinText->text = std::to_string(eng::PlayerPrefs::GetInt("InGameCurrency", 0));
    if (playAgainCoinText) playAgainCoinText->text = std::to_string(eng::PlayerPrefs::GetInt("PlayAgainCoinNum", 0));
}

}  // namespace game
