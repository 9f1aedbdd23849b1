/*
 * Eases an extra angle towards kWiden while the runner glides and towards zero otherwise, then
 * writes the base field of view plus that angle each frame.
 */
#include "content/juice/speed_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/camera.h"
#include "game/runner/player_controller_v2.h"
#include "game/settings/accessibility.h"

namespace content::juice {

void SpeedView::Awake() {
    camera_ = GetComponent<eng::Camera>();
    // Read once, so a field of view set elsewhere later is overwritten by LateUpdate.
    if (camera_) base_ = camera_->fieldOfView;
}

void SpeedView::LateUpdate() {
    if (!camera_) return;
    const bool flying = runner && runner->isGameOn && runner->onGlider;
    const float target = flying && !game::Accessibility::ReducedMotion() ? kWiden : 0.0f;
    // Unscaled: the view settles even while the game stands still.
    const float step = 1 - std::exp(-kEase * eng::Time::unscaledDeltaTime());
    // The exponential step makes the easing independent of frame rate: 0.1 s covers about 26 % of
    // what is left, so 0 becomes about 1.8 of 7.
    widened_ += (target - widened_) * std::clamp(step, 0.0f, 1.0f);
    // Easing by shares never quite arrives, so the last hundredth of a degree is closed in one go.
    if (std::fabs(widened_ - target) < 0.01f) widened_ = target;
    camera_->fieldOfView = base_ + widened_;
}

}  // namespace content::juice
