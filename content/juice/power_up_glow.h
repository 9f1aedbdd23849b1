#pragma once
// Private to content/.
// A glow round the runner while a power-up (or a head start) runs, in that power-up's colour,
// breathing faster in its last two seconds. Sits on the runner; draws only.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace eng {
class GameObject;
class ParticleSystem;
}  // namespace eng
namespace game {
class PlayerControllerV2;
}

namespace content::juice {

class PowerUpGlow : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // Round the runner's middle, about its height across.
    static constexpr eng::Vector3 kCentre{0, 0.95f, 0};
    static constexpr float kSize = 1.05f;
    static constexpr int kSparks = 5;  // none with reduced motion
    // One breath this long; in the last seconds of a power-up, a quick blink instead.
    static constexpr float kBreathSeconds = 0.9f, kWarnBreathSeconds = 0.25f, kWarnFrom = 2.0f;
    // Glider (and head start), magnet, multiplier.
    static constexpr eng::Color kGlider{0.45f, 0.8f, 1.0f, 1}, kMagnet{1.0f, 0.3f, 0.25f, 1},
        kMultiplier{0.85f, 0.5f, 1.0f, 1};

    // Puts the glow and its effect on the runner.
    static PowerUpGlow& AddTo(eng::GameObject& runner);

    void Awake() override;
    void LateUpdate() override;

    // What glows now: false when nothing runs.
    bool glowing() const;

private:
    eng::ParticleSystem* aura_ = nullptr;
    game::PlayerControllerV2* runner_ = nullptr;
};

}  // namespace content::juice
