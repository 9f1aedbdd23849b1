/*
 * Moves the vehicle while isMoving is set and enables it only in the Gameplay state. The
 * subscription lasts from Awake to OnDestroy, not just while enabled, since a paused vehicle needs
 * the next state change to wake it.
 */
#include "game/track/state_following_vehicle.h"

#include "engine/core/transform.h"
#include "engine/runtime/engine.h"

namespace game {

void StateFollowingVehicle::Awake() {
    stateSubscription_.Subscribe(*this);
}

void StateFollowingVehicle::OnDestroy() {
    stateSubscription_.Unsubscribe();
}

void StateFollowingVehicle::Start() {
    isMoving = false;
}

void StateFollowingVehicle::Update() {
    if (!isMoving) return;
    eng::Transform& t = transform();
    t.Translate(t.rotation() * direction_ * (speed * eng::Time::deltaTime()));
}

void StateFollowingVehicle::OnGameStateChanged(GameState newState) {
    // isMoving is left alone, so a vehicle that was driving carries on after a pause.
    SetEnabled(newState == GameState::Gameplay);
}

}  // namespace game
