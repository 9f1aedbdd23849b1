#pragma once
// As TrainTrigger, for a vehicle that drives to its own left; the horn follows after half a second.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace eng {
class GameObject;
}

namespace game {

class MoveAbleVehicle1;

class TrainTrigger1 : public eng::Behaviour {
public:
    static constexpr float kHornDelay = 0.5f;

    eng::GameObject* train = nullptr;
    MoveAbleVehicle1* moveAbleVehicle1 = nullptr;  // found on train before the first frame

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    eng::Coroutine Horn();
};

}  // namespace game
