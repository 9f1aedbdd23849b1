#pragma once
// Private to content/.
// A banner that celebrates (the new record): it bursts in larger than its size, settles, and
// then keeps beating gently while it shows. Drawing only; with reduced motion it simply shows.
#include "engine/core/component.h"

namespace content::ui {

class Celebration : public eng::Behaviour {
public:
    // ---- Values at the top ----
    // The burst: from this share of its size, past full size by the overshoot, in this long.
    static constexpr float kFromScale = 0.3f;
    static constexpr float kBurstSeconds = 0.45f;
    static constexpr float kOvershoot = 1.7f;
    // Then it beats this many times a second, growing by this share at each beat.
    static constexpr float kBeatsPerSecond = 1.25f;
    static constexpr float kBeat = 0.045f;

    void OnEnable() override;
    void Update() override;

    // The drawn size now, as a share of its own.
    float Scale() const;

private:
    void Show();
    float elapsed_ = 0;
};

}  // namespace content::ui
