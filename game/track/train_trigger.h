#pragma once
// The trigger volume in front of a waiting vehicle: the runner entering it starts the vehicle,
// and the horn sounds a little later.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace eng {
class GameObject;
}

namespace game {

class MoveAbleVehicle;

class TrainTrigger : public eng::Behaviour {
public:
    eng::GameObject* train = nullptr;
    float playSoundAfter = 2;
    MoveAbleVehicle* moveAbleVehicle = nullptr;  // found on train before the first frame

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    eng::Coroutine Horn();
};

}  // namespace game
