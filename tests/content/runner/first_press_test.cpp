// However the first press of a run comes and goes, it starts the run: the state, the stopwatch
// and the runner agree, and the runner answers the keys afterwards.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_support.h"

namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;

// Each case is a game run of its own, so no press carries over into the next. The script of the
// case is followed by the same key tap at frame 100, which tests whether the runner obeys once the
// run has begun.
TEST(FirstPress, EveryKindOfFirstPressStartsTheRunnerWithTheStateAndStopwatch) {
    struct Case {
        const char* name;
        const char* script;
    } cases[] = {
        {"press and release in the first frame", "1 mouse down 540 960\n1 mouse up 540 960\n"},
        {"press and release in one later frame", "20 mouse down 540 960\n20 mouse up 540 960\n"},
        {"press held over frames", "20 mouse down 540 960\n30 mouse up 540 960\n"},
        {"several presses in one frame",
         "20 mouse down 540 960\n20 mouse up 540 960\n20 mouse down 100 100\n"
         "20 mouse up 100 100\n"},
        {"touch that begins and ends in one frame", "20 touch began 540 960\n20 touch ended 540 960\n"},
        {"cancelled touch, then a tap", "1 touch began 540 960\n5 touch cancelled 540 960\n30 tap\n"},
        {"press dragged off the screen",
         "20 mouse down 540 960\n22 mouse move 540 -40\n24 mouse up 540 -40\n"},
        {"a swipe", "20 swipe up\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dump at frame 99 catches the lane just before the key tap and becomes snapshots[0];
        // the dump at the end shows the lane after it.
        RunResult run = RunTrilane({"--scene", "SceneRoad", "--frames", "150", "--dump-at", "99"},
                                   std::string(c.script) + "100 key-tap D\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(run.dump) << run.dumpError;
        const Json& d = *run.dump;
        EXPECT_EQ(d["gameState"].AsString(), "Gameplay");
        EXPECT_TRUE(d["run"]["stopWatchActive"].AsBool());
        EXPECT_GT(d["run"]["player"][2].AsNumber(), 20) << "the runner ran";
        // Still in the middle lane before the key, so neither the drag nor the swipe that started
        // the run has moved the runner sideways. That makes the later change to Right the work of
        // the key.
        EXPECT_EQ(d["snapshots"][0]["run"]["side"].AsString(), "Mid");
        EXPECT_EQ(d["run"]["side"].AsString(), "Right") << "and answers the keys";
        // The start prompt must be gone from the scene once the run is on.
        EXPECT_FALSE(run.Object("Canvas/StartingText"));
    }
}

}  // namespace
