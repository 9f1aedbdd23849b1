/*
 * Drives a panel's alpha and its pieces' draw offsets from one progress value. OnEnable collects
 * the pieces and restarts the clock, Update advances it, and OnDisable puts everything in its end
 * state before handing a fade-out to the rect.
 */
#include "content/ui/panel_motion.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/settings/accessibility.h"

namespace content::ui {

void PanelMotion::OnEnable() {
    // What lies on it now (a panel gets its contents after it is made).
    pieces_.clear();
    if (slide == Slide::Itself) {
        if (auto* rt = GetComponent<eng::RectTransform>()) pieces_.push_back(rt);
    } else if (slide == Slide::Contents) {
        for (eng::Transform* c : transform().children())
            if (auto* rt = c->gameObject().GetComponent<eng::RectTransform>()) pieces_.push_back(rt);
    }
    elapsed_ = 0;
    seen_ = false;
    // Cancels a fade-out still running from the last closing.
    if (auto* rt = GetComponent<eng::RectTransform>()) rt->fadeOutUntil = -1;
    Show();
}

void PanelMotion::OnDisable() {
    auto* rt = GetComponent<eng::RectTransform>();
    if (!rt) return;
    // Jumps to the end, so a panel closed halfway in does not fade out displaced.
    elapsed_ = inSeconds;
    Show();
    if (fadeOut && seen_ && !game::Accessibility::ReducedMotion()) {
        rt->fadeSeconds = kOutSeconds;
        rt->fadeOutUntil = eng::Engine::Current().RealTime() + kOutSeconds;
    }
}

void PanelMotion::Update() {
    // Real time: a panel over a paused run moves too.
    elapsed_ += eng::Time::unscaledDeltaTime();
    seen_ = true;
    Show();
}

float PanelMotion::Progress() const {
    if (game::Accessibility::ReducedMotion()) return 1;
    // The floor avoids dividing by zero when inSeconds is 0.
    const float t = std::clamp(elapsed_ / std::max(inSeconds, 1e-3f), 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t) * (1 - t);  // fast, then settling
}

void PanelMotion::Show() {
    const float p = Progress();
    if (auto* rt = GetComponent<eng::RectTransform>()) rt->drawAlpha = fadeIn ? p : 1;
    // Halfway through the time p is 0.875, so a start of -160 leaves -20 to go.
    for (eng::RectTransform* piece : pieces_) piece->drawOffset = slideFrom * (1 - p);
}

}  // namespace content::ui
