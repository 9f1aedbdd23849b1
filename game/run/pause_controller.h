#pragma once
// Behind the pause panel: pause, resume through the countdown, and end the run.
#include "engine/core/component.h"
#include "engine/core/wiring.h"
#include "game/run/game_state.h"

namespace eng {
class GameObject;
}

namespace game {

class PauseController : public eng::Behaviour {
public:
    void CheckWiring(eng::Wiring& wiring) const override;
    eng::GameObject* pausePanel = nullptr;
    eng::GameObject* gameOverPanel = nullptr;

    void PauseGame();
    void ResumeGame();
    // Shows the game-over panel and banks the run's coins; the whole new balance also becomes
    // the coins mission's counter.
    void EndRun();

private:
    GameState newGameState = GameState::Gameplay;
};

}  // namespace game
