#pragma once
// Private to content/.
// A sense of speed in a glide and a head start: the view widens a little while the runner flies
// and narrows back after. Sits on the camera; draws only (the camera's field of view is the
// renderer's alone). Off with reduced motion.
#include "engine/core/component.h"

namespace eng {
class Camera;
}
namespace game {
class PlayerControllerV2;
}

namespace content::juice {

class SpeedView : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // A few degrees wider: felt more than seen. It eases there and back at this rate (per second,
    // a share of what is left).
    static constexpr float kWiden = 7.0f;
    static constexpr float kEase = 3.0f;

    game::PlayerControllerV2* runner = nullptr;

    void Awake() override;
    void LateUpdate() override;

    float widened() const { return widened_; }

private:
    eng::Camera* camera_ = nullptr;
    float base_ = 0;
    float widened_ = 0;
};

}  // namespace content::juice
