#pragma once
// Private to game/.
// What the two moving vehicles share: each waits until its trigger starts it, then drives along
// an axis of its own; each follows the game state, standing still while the run is paused.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/run/game_state.h"
#include "game/run/game_state_subscription.h"

namespace game {

class StateFollowingVehicle : public eng::Behaviour {
public:
    bool isMoving = false;
    float speed = 20;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnGameStateChanged(GameState newState);

protected:
    explicit StateFollowingVehicle(eng::Vector3 localDirection) : direction_(localDirection) {}

private:
    eng::Vector3 direction_;
    GameStateSubscription stateSubscription_;
};

}  // namespace game
