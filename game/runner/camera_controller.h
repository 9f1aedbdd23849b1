#pragma once
// The simpler follow: tracks the target's depth only, a fifth of the way each frame.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {
class GameObject;
}

namespace game {

class CameraController : public eng::Behaviour {
public:
    static constexpr float kFollowFactor = 0.2f;  // per frame, not scaled by frame time

    eng::GameObject* target = nullptr;
    eng::Vector3 offset{};

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
