/*
 * AddPlayAgainCoin writes the same stored count that Update rereads, so ten added coins show at
 * the next refresh.
 */
#include "game/run/older/test.h"

#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/schema/pref_keys.h"

namespace game {

void Test::AddPlayAgainCoin() {
    eng::PlayerPrefs::AddInt(keys::PlayAgainCoinNum, 10);
}

void Test::Update() {
    if (text) text->text = std::to_string(eng::PlayerPrefs::GetInt(keys::PlayAgainCoinNum, 0));
}

}  // namespace game
