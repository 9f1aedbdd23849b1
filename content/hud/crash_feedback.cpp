#include "content/hud/crash_feedback.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/settings/accessibility.h"

namespace content {

void CrashFeedback::Awake() {
    // Everything on the panel moves but the flash; the dim backdrop is the panel's own image.
    for (eng::Transform* c : transform().children()) {
        // The flash must be set before this runs, or its child would be collected and slide too.
        if (flash && &c->gameObject() == &flash->gameObject()) continue;
        if (auto* rect = c->gameObject().GetComponent<eng::RectTransform>()) pieces_.push_back(rect);
    }
}

void CrashFeedback::OnEnable() {
    openedAt_ = eng::Time::time();
    Show(0);
}

void CrashFeedback::OnDisable() {
    // The sum, 0.95 s, outlasts each effect, so the camera is not left shaking once updates stop.
    Show(kSlideSeconds + kFlashSeconds + kShakeSeconds);
}

void CrashFeedback::Update() {
    Show(eng::Time::time() - openedAt_);
}

void CrashFeedback::Show(float elapsed) {
    // With reduced motion: no flash, no shake, and the offer rises only a short way.
    const bool still = game::Accessibility::ReducedMotion();
    const float slide = std::clamp(elapsed / kSlideSeconds, 0.0f, 1.0f);
    const float ease = 1 - (1 - slide) * (1 - slide) * (1 - slide);  // fast, then settling
    offset_ = kSlideFrom * (1 - ease);
    if (still) offset_ *= game::Accessibility::kReducedMotionScale;
    for (eng::RectTransform* p : pieces_) p->drawOffset = {0, -offset_};
    if (flash) flash->color.a = still ? 0 : kFlashAlpha * std::max(0.0f, 1 - elapsed / kFlashSeconds);
    if (eng::Camera* cam = eng::Camera::main())
        cam->shake = still ? 0 : kShake * std::max(0.0f, 1 - elapsed / kShakeSeconds);
}

}  // namespace content
