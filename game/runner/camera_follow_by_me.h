#pragma once
// The runner's camera: follows sideways and in depth quickly, and in height through a slower,
// separately smoothed copy of the target's height. Never turns.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {
class GameObject;
}

namespace game {

// "CameraFollowByMe" is the name the scenes and the dump use: keep it as it is.
class CameraFollowByMe : public eng::Behaviour {
public:
    eng::GameObject* target = nullptr;
    eng::Vector3 offset{};
    float y = 0;
    float followSpeed = 5;
    float smoothSpeed = 10;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
