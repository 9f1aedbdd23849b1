#pragma once
// Private to game/.
// A test bench for a countdown bar: full at six, it drains by the frame time once started.
#include "engine/core/component.h"

namespace eng {
class Slider;
}

namespace game {

class SliderTest : public eng::Behaviour {
public:
    eng::Slider* slider = nullptr;
    float sliderMax = 0;

    void Start() override;
    void Update() override;
    void SliderStart();

private:
    bool running_ = false;
};

}  // namespace game
