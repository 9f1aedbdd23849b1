#include "game/run/player_fall_guard.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/run/game_manager.h"
#include "game/run/game_state_manager.h"
#include "game/runner/player_controller_v2.h"

namespace game {

void PlayerFallGuard::Update() {
    const bool running = GameStateManager::Instance().CurrentGameState == GameState::Gameplay;
    if (fell_) {
        if (running) fell_ = false;  // continued
        return;
    }
    eng::GameObject* player = eng::GameObject::FindWithTag("Player");
    auto* runner = player ? player->GetComponent<PlayerControllerV2>() : nullptr;
    if (!runner || !runner->isGameOn || !running || !GameManager::Instance) return;
    eng::Vector3 at = player->transform().position();
    if (at.y >= -kFallDepth) return;

    fell_ = true;
    eng::Debug::LogError("PlayerFallGuard: the runner fell below the track");
    GameManager::Instance->GameOver();
    // The run is paused now; a continue goes on from the track, in the lane it was in.
    runner->x = runner->NewXPos;
    runner->velocity = eng::Vector3::zero();
    player->transform().SetPosition({runner->NewXPos, kStandHeight, at.z});
}

}  // namespace game
