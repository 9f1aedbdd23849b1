#pragma once
// The trigger volume in front of a waiting vehicle: the runner entering it starts the vehicle,
// and the horn sounds a little later. TrainTrigger and TrainTrigger1 say which vehicle and how
// much later.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace eng {
class GameObject;
}

namespace game {

class StateFollowingVehicle;

class VehicleTrigger : public eng::Behaviour {
public:
    eng::GameObject* train = nullptr;

    void OnTriggerEnter(eng::Collider& other) override;

protected:
    virtual StateFollowingVehicle* vehicle() const = 0;
    virtual float hornDelay() const = 0;

private:
    eng::Coroutine Horn();
};

}  // namespace game
