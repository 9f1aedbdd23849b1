/*
 * Start fills the bar, SliderStart sets a flag, and Update drains the bar until it is empty and
 * clears the flag.
 */
#include "game/progression/older/test_slider.h"

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"

namespace game {

void SliderTest::Start() {
    sliderMax = 6;
    if (!slider) return;
    // The maximum goes first, since it limits the value.
    slider->SetMaxValue(sliderMax);
    slider->SetValue(slider->maxValue());
}

void SliderTest::SliderStart() {
    running_ = true;
}

void SliderTest::Update() {
    if (!running_ || !slider) return;
    if (slider->value() <= 0) {
        running_ = false;
        return;
    }
    slider->SetValue(slider->value() - eng::Time::deltaTime());
    eng::Debug::Log("!");
}

}  // namespace game
