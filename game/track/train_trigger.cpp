/*
 * Sets a vehicle moving when the player enters, and leaves the delayed horn to a coroutine so that
 * the game runs on meanwhile.
 */
#include "game/track/train_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/audio/audio_manager.h"
#include "game/track/move_able_vehicle.h"

namespace game {

void TrainTrigger::Start() {
    if (train) moveAbleVehicle = train->GetComponent<MoveAbleVehicle>();
}

void TrainTrigger::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (moveAbleVehicle) moveAbleVehicle->isMoving = true;
    // Outside the vehicle check, so the horn follows even when Start found no vehicle component.
    StartCoroutine(Horn());
}

eng::Coroutine TrainTrigger::Horn() {
    co_await eng::WaitForSeconds{playSoundAfter};
    if (AudioManager::instance) AudioManager::instance->PlaySound("CarHorn");
}

}  // namespace game
