/*
 * Each late update takes the time left from the slider, or failing that the head start, and writes
 * it as whole seconds.
 */
#include "content/hud/time_left.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/boosters/head_start.h"

namespace content {

void TimeLeft::Awake() {
    if (!text) text = gameObject().GetComponent<eng::Text>();
}

void TimeLeft::LateUpdate() {
    float left = 0;
    if (slider) {
        left = slider->value();
    } else if (headStart) {
        game::HeadStart* hs = game::HeadStart::instance.get();
        left = hs ? static_cast<float>(hs->flightEndsAt - eng::Engine::Current().time()) : 0;
        if (shownWhileFlying && shownWhileFlying->activeSelf() != (left > 0))
            shownWhileFlying->SetActive(left > 0);
    }
    // Rounds up, so 0.2 left still reads "1 s"; a negative remainder becomes 0.
    const int seconds = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
    // shown_ starts at -1, which no count equals, so the first pass writes even 0.
    if (!text || seconds == shown_) return;
    shown_ = seconds;
    text->text = std::to_string(seconds) + " s";
}

}  // namespace content
