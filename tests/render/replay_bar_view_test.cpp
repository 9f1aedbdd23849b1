#include "render/replay_bar_view.h"

#include <gtest/gtest.h>

using render::ReplayBarView;

namespace {

// The replay bar's speed buttons and Exit are a finger wide (44 CSS pixels at a pixel ratio of 2)
// on a small phone upright, on a phone on its side and in a desktop window, side by side inside
// the strip along the foot.
TEST(ReplayBarViewTest, ItsButtonsAreAThumbWideUprightAndOnItsSide) {
    struct Screen {
        float w, h;
    };
    for (const Screen s : {Screen{720, 1280}, Screen{1688, 780}, Screen{2560, 1440}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const ReplayBarView::Box strip = ReplayBarView::Strip(s.w, s.h);
        ReplayBarView::Box boxes[] = {ReplayBarView::SpeedBox(0, s.w, s.h),
                                      ReplayBarView::SpeedBox(1, s.w, s.h),
                                      ReplayBarView::SpeedBox(2, s.w, s.h), ReplayBarView::ExitBox(s.w, s.h)};
        float left = 0;
        for (const ReplayBarView::Box& b : boxes) {
            EXPECT_GE(b.width, 88);
            EXPECT_GE(b.height, 88);
            EXPECT_GE(b.x, left) << "after the one before";
            EXPECT_LE(b.y + b.height, strip.y + strip.height);
            left = b.x + b.width;
        }
        EXPECT_LE(left, s.w);
    }
}

}  // namespace
