#include "game/run/player_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/pref_keys.h"

namespace game {

bool PlayerManager::gameOver = false;
bool PlayerManager::isGameStarted = false;
eng::Ref<PlayerManager> PlayerManager::Instance;

void PlayerManager::Awake() {
    // Spawning happens at creation so the "Player" tag exists before anyone looks it up.
    SpawnSelectedCharacter();
}

eng::GameObject* PlayerManager::SpawnSelectedCharacter() {
    if (hasSpawned_) return spawned_.get();
    hasSpawned_ = true;
    if (characterPrefabs.empty()) {
        eng::Debug::LogError("PlayerManager: no character templates set");
        return nullptr;
    }
    int index = eng::PlayerPrefs::GetInt(keys::SelectedCharacter, 0);
    if (index < 0 || index >= static_cast<int>(characterPrefabs.size())) {
        // A stored choice past the list would index out of it; fall back to the first character.
        eng::Debug::LogError("PlayerManager: SelectedCharacter " + std::to_string(index) +
                             " has no template; spawning character 0");
        index = 0;
    }
    spawned_ = &eng::Instantiate(characterPrefabs[static_cast<size_t>(index)], transform().position(),
                                 eng::Quaternion::identity());
    return spawned_.get();
}

}  // namespace game
