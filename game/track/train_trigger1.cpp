/*
 * Looks up the MoveAbleVehicle1 on train once at start, so the base trigger's vehicle() yields the
 * left-driving kind.
 */
#include "game/track/train_trigger1.h"

#include "engine/core/game_object.h"
#include "game/track/move_able_vehicle1.h"

namespace game {

void TrainTrigger1::Start() {
    if (train) moveAbleVehicle1 = train->GetComponent<MoveAbleVehicle1>();
}

StateFollowingVehicle* TrainTrigger1::vehicle() const {
    return moveAbleVehicle1;
}

}  // namespace game
