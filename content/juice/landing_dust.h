#pragma once
// Private to content/.
// A puff of dust where the runner lands after a jump or a flight. Sits on the runner; draws only.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {
class PlayerControllerV2;
}

namespace content::juice {

class LandingDust : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // Only a real landing: a step off a kerb or a seam in the ground that loses the ground for a
    // frame or two raises none.
    static constexpr float kMinimumAirSeconds = 0.25f;
    static constexpr float kSeconds = 0.45f, kSize = 0.9f;
    static constexpr int kPuffs = 7;
    static constexpr eng::Color kDust{0.82f, 0.76f, 0.66f, 0.7f};

    void Awake() override;
    void LateUpdate() override;

    int landings() const { return landings_; }

private:
    game::PlayerControllerV2* runner_ = nullptr;
    float airborne_ = 0;
    int landings_ = 0;
};

}  // namespace content::juice
