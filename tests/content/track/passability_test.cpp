// Both maps, several seeds, ten minutes each: the autopilot never crashes, the world is shifted
// back many times, and the runner stays near the origin.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/content/track/track_run_support.h"

namespace {

struct Case {
    std::string scene;
    std::uint64_t seed;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.scene << " seed " << c.seed;
}

class AutopilotPassabilityTest : public ::testing::TestWithParam<Case> {};

TEST_P(AutopilotPassabilityTest, TenMinutesWithoutACrash) {
    const Case& c = GetParam();
    track_run::RunReport r = track_run::PlayWithAutopilot(c.scene, c.seed, 600);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.crashes, 0) << r.crash << " after " << r.frames << " frames";
    EXPECT_EQ(r.frames, 36000);
    // 14 units a second for ten minutes, shifted back every 120 units.
    EXPECT_GT(r.travelled, 8000);
    EXPECT_GT(r.shifts, 60);
    EXPECT_LT(r.farthest, 300);
    EXPECT_GT(r.coins, 0);
    EXPECT_GT(r.powerUps, 0) << "it takes the power-ups it meets";
}

INSTANTIATE_TEST_SUITE_P(BothMaps, AutopilotPassabilityTest,
                         ::testing::Values(Case{"SceneRoad", 1}, Case{"SceneRoad", 2}, Case{"SceneRoad", 3},
                                           Case{"SceneTrain", 1}, Case{"SceneTrain", 2},
                                           Case{"SceneTrain", 3}),
                         [](const auto& info) {
                             return info.param.scene + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
