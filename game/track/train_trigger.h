#pragma once
// The trigger of a vehicle that moves backwards towards the runner; the horn follows after
// playSoundAfter seconds.
#include "game/track/vehicle_trigger.h"

namespace game {

class MoveAbleVehicle;

class TrainTrigger : public VehicleTrigger {
public:
    float playSoundAfter = 2;
    MoveAbleVehicle* moveAbleVehicle = nullptr;  // found on train before the first frame

    void Start() override;

protected:
    StateFollowingVehicle* vehicle() const override;
    float hornDelay() const override { return playSoundAfter; }
};

}  // namespace game
