#include "render/dynamic_resolution.h"

#include <gtest/gtest.h>

namespace {

using render::DynamicResolution;

constexpr double kPace = 1.0 / 60, kSlow = 1.0 / 30;

float Feed(DynamicResolution& dr, double interval, int frames) {
    for (int i = 0; i < frames; ++i) dr.Update(interval);
    return dr.scale();
}

// At pace nothing changes; long frames step the scale down to the floor and no further; short
// frames bring it back up to full size; a frame or two long in a run of short ones is no reason.
TEST(DynamicResolution, DropsOnLongFramesToTheFloorAndClimbsBackOnShortOnes) {
    DynamicResolution dr;
    dr.SetFloor(0.25f);
    EXPECT_EQ(Feed(dr, kPace, 600), 1.0f);
    for (int i = 0; i < 600; ++i) dr.Update(i % 10 == 0 ? kSlow : kPace);
    EXPECT_EQ(dr.scale(), 1.0f);

    const float once = Feed(dr, kSlow, static_cast<int>(DynamicResolution::kWindow));
    EXPECT_LT(once, 1.0f);
    EXPECT_GE(once, 0.7f);  // one step at a time
    EXPECT_EQ(Feed(dr, kSlow, 600), 0.25f);
    EXPECT_EQ(Feed(dr, kPace, 3000), 1.0f);
}

TEST(DynamicResolution, AClimbThatDoesNotHoldWaitsLongerBeforeTheNext) {
    DynamicResolution dr;
    dr.SetFloor(0.5f);
    Feed(dr, kSlow, 200);
    ASSERT_EQ(dr.scale(), 0.5f);
    // Frames are short at this scale, long at any higher one.
    auto frames = [&](int n) {
        int climbs = 0;
        for (int i = 0; i < n; ++i) {
            const float before = dr.scale();
            dr.Update(dr.scale() > 0.5f ? kSlow : kPace);
            climbs += dr.scale() > before ? 1 : 0;
        }
        return climbs;
    };
    const int early = frames(1000), later = frames(1000);
    EXPECT_GE(early, 2);
    EXPECT_LT(later, early);
    EXPECT_LE(dr.scale(), 0.55f);
}

TEST(DynamicResolution, TheFloorHoldsWhenSetAboveTheScale) {
    DynamicResolution dr;
    dr.SetFloor(0.25f);
    Feed(dr, kSlow, 600);
    dr.SetFloor(0.5f);
    EXPECT_EQ(dr.scale(), 0.5f);
    dr.SetFloor(1.0f);
    EXPECT_EQ(Feed(dr, kSlow, 100), 1.0f);
}

}  // namespace
