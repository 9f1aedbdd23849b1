// Racing a kept run: --race (and the game-over panel's Race this run) plays a new run on the
// replay's seed and map with its ghost beside the runner. The ghost touches nothing: the player's
// run comes out the same with the ghost, without it (the Settings switch off) and with no race at
// all; and raced with the same play, the ghost runs level with the runner all along.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;
using testsupport::TempDir;

// A frame time the replay's tenth-of-a-millisecond rounding keeps as it is.
const std::vector<std::string> kSteady = {"--dt", "0.02", "--autopilot", "--frames", "2400"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// "distance 812.3" from the summary line.
std::string Distance(const RunResult& r) {
    const auto at = r.err.find("distance ");
    return at == std::string::npos ? "" : r.err.substr(at, r.err.find(',', at) - at);
}

TEST(GhostRace, TheGhostTouchesNothingAndRunsLevelWithTheSamePlay) {
    TempDir dir;
    const std::string replay = dir.File("train.replay");
    RunResult recorded =
        RunTrilane(With({"--scene", "SceneTrain", "--seed", "6", "--record", replay}, kSteady));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_NE(testsupport::ReadFile(replay).find("\n# path v1 "), std::string::npos) << "the path is kept";

    std::vector<std::string> snapshots;
    for (int f : {300, 900, 1500, 2100}) snapshots.insert(snapshots.end(), {"--dump-at", std::to_string(f)});
    RunResult ghost = RunTrilane(With(With({"--race", replay}, kSteady), snapshots));
    RunResult off = RunTrilane(With({"--race", replay, "--pref", "Ghost=int:0"}, kSteady));
    RunResult plain = RunTrilane(With({"--scene", "SceneTrain", "--seed", "6"}, kSteady));
    for (const RunResult* r : {&ghost, &off, &plain}) {
        ASSERT_EQ(r->exitCode, 0) << r->err;
        ASSERT_TRUE(r->dump);
    }
    const Json& want = (*recorded.dump)["run"];
    EXPECT_GT(want["score"].AsInt(), 0);
    for (const RunResult* r : {&ghost, &off, &plain}) {
        const Json& run = (*r->dump)["run"];
        EXPECT_EQ(run["score"].AsInt(), want["score"].AsInt());
        EXPECT_EQ(run["coins"].AsInt(), want["coins"].AsInt());
        EXPECT_EQ(run["seed"].AsString(), "6");
        EXPECT_EQ(Distance(*r), Distance(recorded));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(run["player"][i].AsNumber(), want["player"][i].AsNumber());
        // Nothing banked or counted differs (coins, missions, bests).
        for (const auto& [key, value] : (*recorded.dump)["prefs"]["ints"].members())
            EXPECT_EQ((*r->dump)["prefs"]["ints"][key].AsInt(), value.AsInt()) << key;
    }
    EXPECT_FALSE((*off.dump)["run"].Has("ghost")) << "switched off";
    EXPECT_FALSE((*plain.dump)["run"].Has("ghost"));
    // The same play on the same track: the ghost is where the runner is, frame after frame.
    ASSERT_EQ((*ghost.dump)["snapshots"].items().size(), 4u);
    for (const Json& s : (*ghost.dump)["snapshots"].items()) {
        SCOPED_TRACE(s["frame"].AsInt());
        const Json& run = s["run"];
        ASSERT_TRUE(run.Has("ghost"));
        EXPECT_LT(std::fabs(run["ghost"]["lead"].AsNumber()), 0.05);
        // Sideways and up, within the blend between two tenths of a lane change or a jump.
        EXPECT_NEAR(run["ghost"]["position"][0].AsNumber(), run["player"][0].AsNumber(), 0.25);
        EXPECT_NEAR(run["ghost"]["position"][1].AsNumber(), run["player"][1].AsNumber(), 0.25);
    }
}

TEST(GhostRace, RaceThisRunAndPlayAgainRaceTheSameTrack) {
    TempDir dir;
    // A run that crashes soon, then Race this run from the game-over panel, then Play again.
    const std::string script =
        "10 tap\n140 swipe left\n"
        "700 click @GhostRace.RaceThisRun\n"
        "720 tap\n860 swipe left\n"
        "1500 click @GameManager.PlayAgain\n1520 tap\n";
    std::vector<std::string> args = {"--scene",   "SceneRoad", "--seed",    "4",
                                     "--frames",  "1600",      "--record",  dir.File("last.replay"),
                                     "--dump-at", "699",       "--dump-at", "800"};
    RunResult r = RunTrilane(args, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump);
    const auto& snaps = (*r.dump)["snapshots"].items();
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_FALSE(snaps[0]["run"].Has("ghost")) << "the first run races nobody";
    EXPECT_EQ(snaps[1]["run"]["seed"].AsString(), "4") << "the race is on the run's track";
    ASSERT_TRUE(snaps[1]["run"].Has("ghost"));
    EXPECT_LT(std::fabs(snaps[1]["run"]["ghost"]["lead"].AsNumber()), 0.05) << "and its play, so far";
    const Json& last = (*r.dump)["run"];
    EXPECT_EQ(last["seed"].AsString(), "4") << "Play again races it again";
    EXPECT_TRUE(last.Has("ghost"));
    EXPECT_TRUE(r.LogContains("Race: this run on SceneRoad"));
}

TEST(GhostRace, WhatCannotBeRacedIsRefusedWithTheReason) {
    TempDir dir;
    ASSERT_EQ(RunTrilane({"--scene", "SceneRoad", "--frames", "60", "--record", dir.File("good.replay")},
                         "10 tap\n")
                  .exitCode,
              0);
    std::string other = testsupport::ReadFile(dir.File("good.replay"));
    other.replace(other.find("# version "), 10, "# version 0.0.1-other\n# was ");
    {
        std::FILE* f = std::fopen(dir.File("other.replay").c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(other.data(), 1, other.size(), f);
        std::fclose(f);
    }
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {"a seed of its own",
         {"--race", dir.File("good.replay"), "--seed", "3"},
         "--seed cannot be used with --race"},
        {"a map of its own",
         {"--race", dir.File("good.replay"), "--scene", "SceneTrain"},
         "--scene cannot be used with --race"},
        {"no such file", {"--race", dir.File("none.replay")}, "none.replay"},
        {"another build", {"--race", dir.File("other.replay")}, "was recorded by Trilane 0.0.1-other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = RunTrilane(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
