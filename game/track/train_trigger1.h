#pragma once
// The trigger of a vehicle that drives to its own left; the horn follows after half a second.
#include "game/track/vehicle_trigger.h"

namespace game {

class MoveAbleVehicle1;

class TrainTrigger1 : public VehicleTrigger {
public:
    static constexpr float kHornDelay = 0.5f;

    MoveAbleVehicle1* moveAbleVehicle1 = nullptr;  // found on train before the first frame

    void Start() override;

protected:
    StateFollowingVehicle* vehicle() const override;
    float hornDelay() const override { return kHornDelay; }
};

}  // namespace game
