// The frame lengths a window plays: whole tenths of a millisecond, within two milliseconds of the
// wall clock over any stretch, and mostly one length frame after frame (a recording says it once).
#include "engine/system/step_rounder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(StepRounder, PlaysTenthsThatKeepUpWithTheWallClockAndRarelyChange) {
    struct Case {
        const char* name;
        std::vector<double> pattern;  // wall-clock frame lengths, repeated
        int maxChangesPer600;
    };
    const std::vector<Case> cases = {
        {"60 Hz, a little jitter", {0.01668, 0.01664, 0.01671, 0.01663, 0.01668}, 40},
        {"144 Hz", {1.0 / 144}, 40},
        {"30 Hz with a hitch now and then", {1.0 / 30, 1.0 / 30, 1.0 / 30, 1.0 / 30, 0.25}, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::StepRounder r;
        double wall = 0, played = 0;
        int changes = 0;
        std::int64_t last = -1;
        for (int i = 0; i < 600; ++i) {
            const double dt = c.pattern[static_cast<std::size_t>(i) % c.pattern.size()];
            const double step = r.Next(dt);
            wall += dt;
            played += step;
            const double ticks = step * eng::StepRounder::kTicksPerSecond;
            EXPECT_NEAR(ticks, std::round(ticks), 1e-6) << "frame " << i;
            EXPECT_EQ(step, static_cast<double>(r.lastTicks()) / eng::StepRounder::kTicksPerSecond);
            EXPECT_NEAR(played, wall, 0.0021) << "frame " << i;
            if (r.lastTicks() != last) ++changes;
            last = r.lastTicks();
        }
        EXPECT_LE(changes, c.maxChangesPer600);
    }
}

}  // namespace
