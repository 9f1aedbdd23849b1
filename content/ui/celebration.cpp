/*
 * Turns the time since the banner was enabled into a draw scale, written to drawScale on enabling
 * and at every Update. Unscaled time keeps it moving when game time is slowed or stopped.
 */
#include "content/ui/celebration.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/settings/accessibility.h"

namespace content::ui {

void Celebration::OnEnable() {
    elapsed_ = 0;
    Show();
}

void Celebration::Update() {
    elapsed_ += eng::Time::unscaledDeltaTime();
    Show();
}

float Celebration::Scale() const {
    if (game::Accessibility::ReducedMotion()) return 1;
    if (elapsed_ < kBurstSeconds) {
        // An ease that passes its end and comes back to it ("back out").
        const float t = elapsed_ / kBurstSeconds - 1;
        // t runs from -1 to 0, so ease goes from 0 to 1, peaking near 1.1 on the way: the scale
        // climbs from 0.3 to about 1.07, then settles at 1.
        const float ease = 1 + (kOvershoot + 1) * t * t * t + kOvershoot * t * t;
        return kFromScale + (1 - kFromScale) * ease;
    }
    const float beat = std::sin((elapsed_ - kBurstSeconds) * kBeatsPerSecond * 2 * eng::Mathf::PI);
    return 1 + kBeat * beat * beat;
}

void Celebration::Show() {
    if (auto* rt = GetComponent<eng::RectTransform>()) rt->drawScale = Scale();
}

}  // namespace content::ui
