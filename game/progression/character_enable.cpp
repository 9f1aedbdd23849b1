/*
 * Start switches the whole list off and then one entry on, so whatever the scene left active, at
 * most one character shows.
 */
#include "game/progression/character_enable.h"

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/prefs/player_prefs.h"
#include "game/schema/pref_keys.h"

namespace game {

void CharacterEnable::Start() {
    characterIndex = keys::SelectedCharacterIn(static_cast<int>(shopCharacters.size()));
    for (eng::GameObject* g : shopCharacters)
        if (g) g->SetActive(false);
    // The range test must come before the indexing: with an empty list no index passes, and
    // nothing is shown.
    if (characterIndex >= 0 && characterIndex < static_cast<int>(shopCharacters.size()) &&
        shopCharacters[static_cast<std::size_t>(characterIndex)])
        shopCharacters[static_cast<std::size_t>(characterIndex)]->SetActive(true);
}

void CharacterEnable::CheckWiring(eng::Wiring& wiring) const {
    wiring.RequireAll(shopCharacters, "CharacterEnable.shopCharacters");
}

}  // namespace game
