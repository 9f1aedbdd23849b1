/*
 * Starts the vehicle found in Start as soon as the player enters, then sounds the horn from a
 * coroutine after a fixed delay.
 */
#include "game/track/train_trigger1.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/audio/audio_manager.h"
#include "game/track/move_able_vehicle1.h"

namespace game {

void TrainTrigger1::Start() {
    if (train) moveAbleVehicle1 = train->GetComponent<MoveAbleVehicle1>();
}

void TrainTrigger1::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (moveAbleVehicle1) moveAbleVehicle1->isMoving = true;
    StartCoroutine(Horn());
}

eng::Coroutine TrainTrigger1::Horn() {
    co_await eng::WaitForSeconds{kHornDelay};
    // The audio manager is looked up after the wait, so what counts is whether one exists when the
    // sound is due.
    if (AudioManager::instance) AudioManager::instance->PlaySound("CarHorn");
}

}  // namespace game
