#include "game/run/player_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input_state.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/run/game_state_manager.h"
#include "game/run/obstacle_to_remove.h"
#include "game/run/score.h"
#include "game/runner/swipe_manager.h"
#include "game/schema/pref_keys.h"
#include "game/settings/accessibility.h"

namespace game {

bool PlayerManager::gameOver = false;
bool PlayerManager::isGameStarted = false;
eng::Ref<PlayerManager> PlayerManager::Instance;

void PlayerManager::Awake() {
    if (!Instance) Instance = this;
    // Spawning happens at creation so the "Player" tag exists before anyone looks it up.
    SpawnSelectedCharacter();
}

void PlayerManager::Start() {
    player = eng::GameObject::FindWithTag("Player");
    // The game's speed: 1 unless the assist mode slows it (every timer of the run slows with it).
    eng::Time::SetTimeScale(Accessibility::TimeScale());
    gameOver = false;
    isGameStarted = false;
}

void PlayerManager::Update() {
    if (gemsText) gemsText->text = std::to_string(eng::PlayerPrefs::GetInt(keys::TotalGems, 0));
    if (loveCoinText) loveCoinText->text = std::to_string(eng::PlayerPrefs::GetInt(keys::LoveCoin, 0));

    GameOver();

    // Any press starts the run, wherever it lands; later ones do nothing here.
    if (SwipeManager::tap && !isGameStarted) {
        isGameStarted = true;
        eng::GameObject* prompt = startingText;
        startingText = nullptr;
        GameStateManager::Instance().SetState(GameState::Gameplay);
        Score::stopWatchActive = true;
        if (prompt) {
            // The prompt carries the run's start control, and it acts on this same tap: the
            // runner starts exactly when the state and the stopwatch do, whatever then becomes
            // of the press (released at once, cancelled, dragged off the screen).
            if (auto* control = prompt->GetComponent<eng::Button>()) control->Invoke();
            eng::Destroy(*prompt);
        }
    }
}

void PlayerManager::GameOver() {
    if (!gameOver) return;
    GameStateManager::Instance().SetState(GameState::Paused);
    Score::stopWatchActive = false;
    if (inGameStuff) inGameStuff->SetActive(false);
    if (ObstacleToRemove::Instance) ObstacleToRemove::Instance->RemoveObstacle();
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

void PlayerManager::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(gemsText, "PlayerManager.gemsText")
        .Require(inGameStuff, "PlayerManager.inGameStuff")
        .Require(loveCoinText, "PlayerManager.loveCoinText");
}

}  // namespace game
