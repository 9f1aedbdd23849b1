// Both maps, several seeds, ten minutes each (at 60 frames a second, at 30 and at 20): the autopilot
// never crashes, the world is shifted back many times, and the runner stays near the origin.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "tests/content/track/track_run_support.h"

namespace {

struct PassCase {
    std::string scene;
    std::uint64_t seed;
    int speed = 100;  // the assist mode's game speed in percent
    int fps = 60;     // frames a second of game time
};
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.scene << " seed " << c.seed << " at " << c.speed << " % and " << c.fps << " fps";
}

class AutopilotPassabilityTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(AutopilotPassabilityTest, TenMinutesWithoutACrash) {
    const PassCase& c = GetParam();
    // Each jump plays "Jump" once, as a player's does: never on two frames in a row.
    std::size_t heard = 0;
    std::int64_t lastJump = -10;
    int jumps = 0, doubled = 0;
    track_run::RunReport r = track_run::PlayWithAutopilot(
        c.scene, c.seed, 600,
        [&](eng::Engine& engine) {
            const auto& started = engine.audio().started();
            for (; heard < started.size(); ++heard) {
                if (started[heard].name != "Jump") continue;
                ++jumps;
                doubled += started[heard].frame == lastJump + 1;
                lastJump = started[heard].frame;
            }
        },
        [&](eng::Engine&) { eng::PlayerPrefs::SetInt("AssistSpeed", c.speed); }, 1.0 / c.fps);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.crashes, 0) << r.crash << " after " << r.frames << " frames";
    EXPECT_EQ(r.frames, 600 * c.fps);
    // 14 units a second for ten minutes (slower with the assist), shifted back every 120 units.
    EXPECT_GT(r.travelled, 8000 * c.speed / 100);
    EXPECT_GT(r.shifts, 60 * c.speed / 100);
    EXPECT_LT(r.farthest, 300);
    EXPECT_GT(r.coins, 0);
    EXPECT_GT(r.powerUps, 0) << "it takes the power-ups it meets";
    EXPECT_GT(jumps, 20);
    EXPECT_EQ(doubled, 0);
}

INSTANTIATE_TEST_SUITE_P(BothMaps, AutopilotPassabilityTest,
                         ::testing::Values(PassCase{"SceneRoad", 1}, PassCase{"SceneRoad", 2},
                                           PassCase{"SceneRoad", 3}, PassCase{"SceneTrain", 1},
                                           PassCase{"SceneTrain", 2}, PassCase{"SceneTrain", 3}),
                         [](const auto& test) {
                             return test.param.scene + "Seed" + std::to_string(test.param.seed);
                         });

// The assist mode's slowest game speed: every timer slows with it, and every tile can still be
// passed.
INSTANTIATE_TEST_SUITE_P(AtSeventyPercent, AutopilotPassabilityTest,
                         ::testing::Values(PassCase{"SceneRoad", 1, 70}, PassCase{"SceneTrain", 1, 70}),
                         [](const auto& test) { return test.param.scene; });

// A slow phone or a busy browser tab: half as many frames, each moving the runner twice as far,
// and every tile can still be passed.
INSTANTIATE_TEST_SUITE_P(AtThirtyFps, AutopilotPassabilityTest,
                         ::testing::Values(PassCase{"SceneRoad", 1, 100, 30},
                                           PassCase{"SceneTrain", 1, 100, 30}),
                         [](const auto& test) { return test.param.scene; });

// A third of the frames: each moves the runner further than the planner's step, so a press can
// only come every step and a half.
INSTANTIATE_TEST_SUITE_P(AtTwentyFps, AutopilotPassabilityTest,
                         ::testing::Values(PassCase{"SceneRoad", 1, 100, 20},
                                           PassCase{"SceneTrain", 1, 100, 20}),
                         [](const auto& test) { return test.param.scene; });

}  // namespace
