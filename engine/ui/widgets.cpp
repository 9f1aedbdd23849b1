/*
 * Measures whether text fits its rect, runs button bindings, and keeps a slider's value, handle
 * place and fill in step. Slider changes made by value, range or handle place meet in SetValue,
 * which clamps, stores, resizes the fill and then calls the listeners; SetValueWithoutNotify stops
 * before that last step. Button presses go through Press, which checks the button's state and
 * hands over to Invoke. Text measuring relies on the current World's UiSystem for metrics and
 * screen size.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

float Text::preferredWidth() const {
    return World::Current().ui().MeasureText(text, fontSize, bold);
}

bool Text::Fits() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || text.empty()) return true;
    const UiSystem& ui = World::Current().ui();
    const Canvas* canvas = Canvas::Of(gameObject());
    const float scale = canvas ? canvas->ScaleFactor(ui.screenSize) : 1.0f;
    const Rect r = rt->ScreenRect();
    // Measured in canvas units against the rect brought back to them; a hair of slack for the
    // rounding of a rect laid out to whole pixels.
    const float maxWidth = r.width / scale + 0.01f;
    auto width = [&](std::string_view piece) { return ui.MeasureText(std::string(piece), fontSize, bold); };
    // Lines as the renderer breaks them: at '\n', then as many words as fit the width.
    int lines = 0;
    bool wide = false;
    std::string_view rest = text;
    while (true) {
        const size_t nl = rest.find('\n');
        std::string_view para = rest.substr(0, nl);
        std::string_view line;
        size_t i = 0;
        while (true) {
            const size_t sp = para.find(' ', i);
            const size_t end = sp == std::string_view::npos ? para.size() : sp;
            std::string_view word = para.substr(i, end - i);
            // The line and the word are both views into para, so the candidate is one slice from
            // the line's start to the word's end, spaces included. At 24 units a character and a
            // width of 130, "aa bb cc" keeps "aa bb" (120), breaks before "cc" (192), and counts
            // two lines.
            const size_t from = line.empty() ? i : static_cast<size_t>(line.data() - para.data());
            std::string_view candidate = para.substr(from, end - from);
            // An empty line takes its word whatever the width, so an overlong word is only caught
            // when its line is closed.
            if (!line.empty() && width(candidate) > maxWidth) {
                ++lines;
                wide = wide || width(line) > maxWidth;
                line = word;
            } else {
                line = candidate;
            }
            if (sp == std::string_view::npos) break;
            i = sp + 1;
        }
        // Closes the paragraph's last line, even an empty one, so a trailing '\n' adds a line to
        // the height.
        ++lines;
        wide = wide || width(line) > maxWidth;
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
    }
    // A line is the font size high (ascent to descent), lines follow at that pitch.
    return !wide && static_cast<float>(lines * fontSize) <= r.height / scale + 0.01f;
}

bool Button::IsBoundTo(const std::string& name) const {
    return std::any_of(onClick.begin(), onClick.end(), [&](const Binding& b) { return b.name == name; });
}

std::vector<std::string> Button::BindingNames() const {
    std::vector<std::string> out;
    for (auto& b : onClick) out.push_back(b.name);
    return out;
}

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    Invoke();
    return true;
}

void Button::Invoke() {
    // A binding may destroy the button or load a scene; copy the list first.
    auto calls = onClick;
    for (auto& b : calls)
        if (b.call) b.call();
}

float Slider::Clamp(float v) const {
    float c = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers ? std::round(c) : c;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // SetValue returns early if the value still fits the new range, yet its fraction of the range
    // has changed, so the fill is sized again below.
    SetValue(value_);
    SizeFill();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
    SizeFill();
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect = fill;
    SizeFill();
}

void Slider::SizeFill() {
    if (!fillRect) return;
    const float t = HandlePosition();  // on a decibel slider's curve too
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {t, 1};
    fillRect->sizeDelta = {0, 0};
    fillRect->anchoredPosition = {0, 0};
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    // Also ends the recursion when a listener sets the same value again.
    if (c == value_) return;
    value_ = c;
    SizeFill();
    auto calls = onValueChanged;
    for (auto& b : calls)
        if (b.call) b.call(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    SizeFill();
}

float Slider::HandlePosition() const {
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (hi <= lo) return 0;
    if (travel == Travel::Decibels) {
        // The curve never reaches zero by itself: at -80 with a max of 0 it would give 0.0001.
        if (value_ <= lo) return 0;
        return std::clamp(std::pow(10.0f, (value_ - hi) / 20.0f), 0.0f, 1.0f);
    }
    // Uses the ends unsorted, so a range from 10 down to 0 puts 10 at the left.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetHandlePosition(float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    if (travel == Travel::Decibels) {
        const float lo = std::min(min_, max_), hi = std::max(min_, max_);
        // log10(0) is minus infinity, so the left end is taken apart. With a range of -80 to 0, p
        // = 0.5 gives about -6, and p = 0.00001 gives -100, raised to -80.
        SetValue(p <= 0 ? lo : std::max(lo, hi + 20.0f * std::log10(p)));
        return;
    }
    SetValue(min_ + p * (max_ - min_));
}

bool Slider::IsBoundTo(const std::string& name) const {
    return std::any_of(onValueChanged.begin(), onValueChanged.end(),
                       [&](const ValueBinding& b) { return b.name == name; });
}

// ---------------------------------------------------------------------------------------------

}  // namespace eng
