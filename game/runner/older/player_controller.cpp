/*
 * Runs the shared running step once GameStart has set isGameOn, and turns a contact with an object
 * tagged "Obstacle" into a game over with its sound and the continue menu.
 */
#include "game/runner/older/player_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/runtime/engine.h"
#include "game/audio/audio_manager.h"
#include "game/run/player_manager.h"

namespace game {

void PlayerController::Update() {
    if (isGameOn) RunningStep();
}

void PlayerController::GameStart() {
    isGameOn = true;
}

void PlayerController::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
    if (!hit.gameObject || hit.gameObject->tag != "Obstacle") return;
    // The game-over watcher pauses the game from here on.
    PlayerManager::gameOver = true;
    if (AudioManager::instance) AudioManager::instance->PlaySound("GameOver");
    // With the obstacle gone, a run that is continued does not meet it again.
    eng::Destroy(*hit.gameObject);
    if (PlayerManager::Instance && PlayerManager::Instance->continueMenu)
        PlayerManager::Instance->continueMenu->SetActive(true);
}

}  // namespace game
