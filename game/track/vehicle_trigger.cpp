/*
 * Sets the vehicle moving the moment a collider tagged Player enters, then leaves a coroutine to
 * wait out hornDelay() and play the horn.
 */
#include "game/track/vehicle_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/audio/audio_manager.h"
#include "game/track/state_following_vehicle.h"

namespace game {

void VehicleTrigger::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (StateFollowingVehicle* v = vehicle()) v->isMoving = true;
    // Started even when vehicle() gives null, so the horn does not depend on a vehicle.
    StartCoroutine(Horn());
}

eng::Coroutine VehicleTrigger::Horn() {
    co_await eng::WaitForSeconds{hornDelay()};
    if (AudioManager::instance) AudioManager::instance->PlaySound("CarHorn");
}

}  // namespace game
