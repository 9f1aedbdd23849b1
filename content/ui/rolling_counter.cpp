/*
 * Watches the text for a change and counts shownText from the old number to the new, leaving text
 * itself alone. Roll sets the ends and restarts the clock, LateUpdate advances it, and Shown works
 * out the number between; elapsed_ at kSeconds means no roll is running.
 */
#include "content/ui/rolling_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/settings/accessibility.h"

namespace content::ui {

namespace {

// A whole number written plainly ("0", "1520", "-3"), or false.
bool WholeNumber(const std::string& s, long& out) {
    // out stays untouched on every failure, so callers set it beforehand.
    if (s.empty() || s.size() > 12) return false;
    std::size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (std::size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    out = std::strtol(s.c_str(), nullptr, 10);
    return true;
}

}  // namespace

void RollingCounter::Awake() {
    text_ = GetComponent<eng::Text>();
    if (text_) last_ = text_->text;
}

void RollingCounter::OnEnable() {
    if (!text_) return;
    long to = 0;
    if (fromZeroWhenShown && WholeNumber(text_->text, to)) Roll(0, to);
    last_ = text_->text;
}

void RollingCounter::LateUpdate() {
    if (!text_) return;
    // After every Update has written the number: a change this frame starts a roll from what
    // is drawn now.
    if (text_->text != last_) {
        long to = 0;
        if (WholeNumber(text_->text, to)) {
            long from = to;
            if (!WholeNumber(last_, from)) from = to;
            // Interrupted mid-roll: Shown must be read before Roll replaces the ends it is worked
            // out from.
            if (elapsed_ < kSeconds) from = Shown();
            Roll(from, to);
        } else {
            elapsed_ = kSeconds;
        }
        last_ = text_->text;
    } else if (elapsed_ < kSeconds) {
        elapsed_ += eng::Time::unscaledDeltaTime();
    }
    if (elapsed_ < kSeconds)
        text_->shownText = std::to_string(Shown());
    else if (!text_->shownText.empty())
        text_->shownText.clear();
}

long RollingCounter::Shown() const {
    const float t = std::clamp(elapsed_ / kSeconds, 0.0f, 1.0f);
    const double ease = 1 - std::pow(1 - t, 3);
    // From 100 to 200, halfway through the time: ease is 0.875 and 87.5 rounds to 88, showing 188.
    return from_ + std::lround(static_cast<double>(to_ - from_) * ease);
}

void RollingCounter::Roll(long from, long to) {
    from_ = from;
    to_ = to;
    // Equal ends or reduced motion put the clock at its end, so nothing rolls.
    elapsed_ = from == to || game::Accessibility::ReducedMotion() ? kSeconds : 0;
    if (text_ && elapsed_ < kSeconds) text_->shownText = std::to_string(from);
}

}  // namespace content::ui
