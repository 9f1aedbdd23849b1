#include "game/runner/older/player_controller_by_me.h"

#include "engine/physics/character_controller.h"
#include "engine/runtime/engine.h"
#include "game/run/score.h"

namespace game {

void PlayerControllerByMe::Update() {
    if (!isGameOn) return;
    if (onGlider)
        GliderStep();
    else
        RunningStep();
}

void PlayerControllerByMe::GameStart() {
    isGameOn = true;
    Score::stopWatchActive = true;
    GameStateManager::Instance().SetState(GameState::Gameplay);
}

void PlayerControllerByMe::GliderStep() {
    if (!controller) return;
    move.z = forwardSpeed;
    // move.y keeps this value when the glider ends: the running step moves by the whole of move.
    move.y = transform().position().y < kGliderAltitude ? kGliderAltitude : 0;
    LaneStep();
    controller->Move(move * eng::Time::deltaTime());
}

}  // namespace game
