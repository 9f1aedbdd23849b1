// The countdown bar bench: full at six, drained by the frame time once started.
#include "game/progression/older/test_slider.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"

namespace {

TEST(SliderTestBench, FillsToSixThenDrainsByFrameTimeToZero) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    engine.BeginBuild();
    auto& slider = eng::GameObject::Create("Bar").AddComponent<eng::Slider>();
    auto& bench = eng::GameObject::Create("Bench").AddComponent<game::SliderTest>();
    bench.slider = &slider;
    engine.EndBuild();
    engine.Frame(0.1);
    EXPECT_EQ(slider.maxValue(), 6);
    EXPECT_EQ(bench.sliderMax, 6);
    EXPECT_EQ(slider.value(), 6);

    // Quarter-second frames add up exactly.
    bench.SliderStart();
    for (int i = 0; i < 4; ++i) engine.Frame(0.25);
    EXPECT_EQ(slider.value(), 5);
    for (int i = 0; i < 40; ++i) engine.Frame(0.25);
    EXPECT_EQ(slider.value(), 0);
    // One "!" per frame that counted, and none once it is empty.
    std::size_t marks = 0;
    for (const auto& e : engine.log().entries()) marks += e.text == "!";
    EXPECT_EQ(marks, 24u);
}

}  // namespace
