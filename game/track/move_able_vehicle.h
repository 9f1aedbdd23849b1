#pragma once
// A vehicle that waits until its trigger starts it, then drives backwards along its own axis;
// it follows the game state, standing still while the run is paused.
#include "engine/core/component.h"
#include "game/run/game_state.h"
#include "game/run/game_state_manager.h"

namespace game {

class MoveAbleVehicle : public eng::Behaviour {
public:
    bool isMoving = false;
    float speed = 20;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnGameStateChanged(GameState newState);

private:
    GameStateChangedEvent::Token stateToken_ = 0;
};

}  // namespace game
