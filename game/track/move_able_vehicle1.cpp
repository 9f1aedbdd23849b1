/*
 * Drives a vehicle to its own left while isMoving is set, and keeps the component enabled only in
 * the Gameplay state. The listener added in Awake lives until OnDestroy hands its token back.
 */
#include "game/track/move_able_vehicle1.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace game {

void MoveAbleVehicle1::Awake() {
    // A weak handle: the state manager outlives every scene.
    eng::Ref<MoveAbleVehicle1> self(this);
    stateToken_ = GameStateManager::Instance().OnGameStateChanged.Add([self](GameState s) {
        if (self) self->OnGameStateChanged(s);
    });
}

void MoveAbleVehicle1::OnDestroy() {
    if (stateToken_) GameStateManager::Instance().OnGameStateChanged.Remove(stateToken_);
    // Zero marks the registration as gone, so a repeated call does nothing.
    stateToken_ = 0;
}

void MoveAbleVehicle1::Start() {
    isMoving = false;
}

void MoveAbleVehicle1::Update() {
    if (!isMoving) return;
    eng::Transform& t = transform();
    // The rotation turns the left axis with the vehicle, so its heading decides the path.
    t.Translate(t.rotation() * eng::Vector3::left() * (speed * eng::Time::deltaTime()));
}

void MoveAbleVehicle1::OnGameStateChanged(GameState newState) {
    SetEnabled(newState == GameState::Gameplay);
}

}  // namespace game
