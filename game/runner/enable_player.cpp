/*
 * Reads the saved character index in Awake and switches that model on, then looks up the tagged
 * player in Start, so the lookup comes after the switch. StartGame passes the start on to the
 * controller found there.
 */
#include "game/runner/enable_player.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/runner/player_controller_v2.h"
#include "game/schema/pref_keys.h"

namespace game {

void EnablePlayer::Awake() {
    int index = eng::PlayerPrefs::GetInt(keys::SelectedCharacter, 0);
    eng::Debug::Log(std::to_string(index));
    // A scene that spawns its runner through PlayerManager places no models here.
    if (characterPrefabs.empty()) return;
    // Covers a saved index outside the list as well as an empty slot: with three models, 3 or -1
    // logs an error and no model is switched on.
    if (index < 0 || index >= static_cast<int>(characterPrefabs.size()) || !characterPrefabs[index]) {
        eng::Debug::LogError("EnablePlayer: SelectedCharacter " + std::to_string(index) + " has no model");
        return;
    }
    characterPrefabs[static_cast<size_t>(index)]->SetActive(true);
}

void EnablePlayer::Start() {
    player = eng::GameObject::FindWithTag("Player");
    playercontroller = player ? player->GetComponent<PlayerControllerV2>() : nullptr;
}

void EnablePlayer::StartGame() {
    if (playercontroller) playercontroller->GameStart();
}

void EnablePlayer::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(playercontroller, "EnablePlayer.playercontroller");
}

}  // namespace game
