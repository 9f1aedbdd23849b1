/*
 * Looks up the MoveAbleVehicle on train once at start and hands it to the base trigger through
 * vehicle().
 */
#include "game/track/train_trigger.h"

#include "engine/core/game_object.h"
#include "game/track/move_able_vehicle.h"

namespace game {

void TrainTrigger::Start() {
    if (train) moveAbleVehicle = train->GetComponent<MoveAbleVehicle>();
}

StateFollowingVehicle* TrainTrigger::vehicle() const {
    return moveAbleVehicle;
}

}  // namespace game
