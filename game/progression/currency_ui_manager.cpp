#include "game/progression/currency_ui_manager.h"

#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/run/pref_keys.h"

namespace game {

namespace {
// Read every frame: the keys are made into strings once, not at every read.
const std::string kInGameCurrency = keys::InGameCurrency;
const std::string kPlayAgainCoinNum = keys::PlayAgainCoinNum;
}  // namespace

void CurrencyUIManager::Update() {
    if (gemCoinText)
        gemCoinText->text = std::to_string(eng::PlayerPrefs::GetInt(kInGameCurrency, keys::IntDefault));
    if (playAgainCoinText)
        playAgainCoinText->text =
            std::to_string(eng::PlayerPrefs::GetInt(kPlayAgainCoinNum, keys::IntDefault));
}

}  // namespace game
