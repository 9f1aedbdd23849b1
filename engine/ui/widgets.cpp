/*
 * Holds the behaviour of the widgets: text width, button clicks and slider values. A click passes
 * through Press, which checks the button's state, to Invoke, which runs the bindings. Slider
 * changes pass through Clamp, and SetValue tells the listeners.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace eng {

float Text::preferredWidth() const {
    return Engine::Current().ui().MeasureText(text, fontSize);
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
    // std::clamp needs its bounds in order, and the limits may cross while they are set one at a
    // time: a minimum of 5 with the maximum still 1 clamps to 1..5.
    float c = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers ? std::round(c) : c;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Moving a limit can push the value along, and listeners hear of it.
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    // Compared after clamping, so dragging on past an end notifies nobody again.
    if (c == value_) return;
    value_ = c;
    auto calls = onValueChanged;
    for (auto& b : calls)
        if (b.call) b.call(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}

bool Slider::IsBoundTo(const std::string& name) const {
    return std::any_of(onValueChanged.begin(), onValueChanged.end(),
                       [&](const ValueBinding& b) { return b.name == name; });
}

// ---------------------------------------------------------------------------------------------

}  // namespace eng
