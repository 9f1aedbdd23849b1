/*
 * Drives a vehicle along its own backward axis while isMoving is set, and keeps the component
 * enabled only in the Gameplay state. Awake registers the state listener and OnDestroy removes it
 * by its token.
 */
#include "game/track/move_able_vehicle.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace game {

void MoveAbleVehicle::Awake() {
    // A weak handle: the state manager outlives every scene.
    eng::Ref<MoveAbleVehicle> self(this);
    stateToken_ = GameStateManager::Instance().OnGameStateChanged.Add([self](GameState s) {
        if (self) self->OnGameStateChanged(s);
    });
}

void MoveAbleVehicle::OnDestroy() {
    // A zero token means there is no registration, so nothing is removed twice.
    if (stateToken_) GameStateManager::Instance().OnGameStateChanged.Remove(stateToken_);
    stateToken_ = 0;
}

void MoveAbleVehicle::Start() {
    isMoving = false;
}

void MoveAbleVehicle::Update() {
    if (!isMoving) return;
    eng::Transform& t = transform();
    // At speed 20 a frame of 0.02 seconds moves the vehicle 0.4 units.
    t.Translate(t.rotation() * eng::Vector3::back() * (speed * eng::Time::deltaTime()));
}

void MoveAbleVehicle::OnGameStateChanged(GameState newState) {
    SetEnabled(newState == GameState::Gameplay);
}

}  // namespace game
