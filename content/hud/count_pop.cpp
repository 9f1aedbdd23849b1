#include "content/hud/count_pop.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"

namespace content {

void CountPop::Awake() {
    text_ = GetComponent<eng::Text>();
    if (!text_) return;
    shown_ = text_->text;
    baseSize_ = text_->fontSize;
}

void CountPop::LateUpdate() {
    if (!text_) return;
    // After every Update has written the number: a change this frame starts a pop.
    if (text_->text != shown_) {
        shown_ = text_->text;
        since_ = 0;
    } else {
        since_ += eng::Time::deltaTime();
    }
    const float t = since_ / kSeconds;
    const float swell = t < 1 ? eng::Mathf::Sin(t * eng::Mathf::PI) : 0.0f;
    text_->fontSize = static_cast<int>(std::lround(baseSize_ * (1 + kGrowth * swell)));
}

}  // namespace content
