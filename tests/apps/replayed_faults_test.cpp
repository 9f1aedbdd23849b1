// Faults once found in play, replayed the way a bug report gives them: a seed, a script, a dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;

bool Active(const RunResult& r, const std::string& path) {
    const Json* o = r.Object(path);
    return o && (*o)["active"].AsBool();
}

TEST(ReplayedFaults, EndingARunFromThePausePanelLeavesOnlyTheGameOverPanel) {
    RunResult r =
        RunTrilane({"--scene", "SceneRoad", "--frames", "60"},
                   "10 tap\n30 click @PauseController.PauseGame\n40 click @PauseController.EndRun\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Active(r, "Canvas/GameOverPanel"));
    EXPECT_FALSE(Active(r, "Canvas/PausePanel"));
}

// The swipe's drag passes 70 pixels on its third frame (50 pixels a frame from the press): the
// lane changes in that frame, as it does in the frame of a key.
TEST(ReplayedFaults, ASwipeChangesLaneInTheFrameItPassesTheThreshold) {
    RunResult r = RunTrilane(
        {"--scene", "SceneRoad", "--frames", "80", "--dump-at", "41", "--dump-at", "42", "--dump-at", "61"},
        "10 tap\n40 swipe left\n61 key-tap D\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json& s = (*r.dump)["snapshots"];
    EXPECT_EQ(s[0]["run"]["side"].AsString(), "Mid");
    EXPECT_EQ(s[1]["run"]["side"].AsString(), "Left") << "frame 42, the swipe's own";
    EXPECT_EQ(s[2]["run"]["side"].AsString(), "Mid") << "frame 61, the key's own";
}

TEST(ReplayedFaults, TheAutopilotsJumpsPlayJumpOnceEach) {
    RunResult r = RunTrilane({"--scene", "SceneRoad", "--frames", "3600", "--autopilot", "--seed", "4"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    long long last = -10;
    int jumps = 0, twice = 0;
    for (const Json& s : (*r.dump)["sounds"].items()) {
        if (s["name"].AsString() != "Jump") continue;
        ++jumps;
        twice += s["frame"].AsInt() == last + 1;
        last = s["frame"].AsInt();
    }
    EXPECT_GT(jumps, 3);
    EXPECT_EQ(twice, 0);
}

}  // namespace
