// Each run's own seed and the daily run: a run's track does not depend on what the process did
// before it, Play again plays a new track, and the daily run plays one track for everyone on a
// date (another on another date), keeping that day's best score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::RunResult;
using testsupport::RunTrilane;

// What the track is: every object of the run scene that is not part of the screen's interface,
// with where it stands.
std::string Track(const RunResult& r) {
    std::string out;
    for (const testsupport::Json& o : (*r.dump)["objects"].items()) {
        const std::string path = o["path"].AsString();
        if (path.rfind("Canvas", 0) == 0 || !o.Has("position")) continue;
        out += path;
        for (const testsupport::Json& v : o["position"].items()) out += " " + std::to_string(v.AsNumber());
        out += "\n";
    }
    return out;
}

const char* kDailyFromMenu = "10 click @DailyRun.Play\n";

TEST(RunSeeds, TheDailyRunIsOneTrackADayForEveryone) {
    auto daily = [](const std::string& seed, const std::string& date) {
        RunResult r = RunTrilane({"--seed", seed, "--date", date, "--frames", "60"}, kDailyFromMenu);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r;
    };
    RunResult a = daily("7", "2026-12-31"), b = daily("8", "2026-12-31"), c = daily("7", "2027-01-01");
    ASSERT_TRUE(a.dump && b.dump && c.dump);
    for (const RunResult* r : {&a, &b, &c}) {
        EXPECT_TRUE((*r->dump)["run"]["daily"].AsBool());
        EXPECT_TRUE(r->LogContains("daily run " + std::string(r == &c ? "2027-01-01" : "2026-12-31") +
                                   " on " + (*r->dump)["scene"].AsString()));
    }
    EXPECT_EQ((*a.dump)["run"]["seed"].AsString(), (*b.dump)["run"]["seed"].AsString());
    EXPECT_EQ((*a.dump)["scene"].AsString(), (*b.dump)["scene"].AsString());
    EXPECT_EQ(Track(a), Track(b)) << "the same day's track, whatever the process's own seed";
    EXPECT_NE((*a.dump)["run"]["seed"].AsString(), (*c.dump)["run"]["seed"].AsString());
    EXPECT_NE(Track(a), Track(c));
}

TEST(RunSeeds, WhatCameBeforeARunDoesNotShiftItsTrack) {
    // Straight to Play, or first round the shop (whose interstitial has its own chance).
    RunResult straight = RunTrilane({"--frames", "80"}, "20 click @MapSelector.StartGame\n");
    RunResult around = RunTrilane({"--frames", "120"},
                                  "10 click @MainMenuUpdated.EnableStorePanel\n"
                                  "30 click Canvas/StorePanel/Close\n"
                                  "60 click @MapSelector.StartGame\n");
    ASSERT_TRUE(straight.dump && around.dump) << straight.err << around.err;
    EXPECT_EQ((*straight.dump)["run"]["seed"].AsString(), "1");
    EXPECT_EQ((*around.dump)["run"]["seed"].AsString(), "1");
    EXPECT_FALSE((*straight.dump)["run"]["daily"].AsBool());
    EXPECT_EQ(Track(straight), Track(around));
}

TEST(RunSeeds, ADailyRunKeepsTheDaysBestAndABadDateIsRefused) {
    // Nobody steers: the runner crashes, the offer runs out, the run is over.
    RunResult r =
        RunTrilane({"--date", "2026-12-31", "--frames", "1500"}, std::string(kDailyFromMenu) + "40 tap\n");
    ASSERT_TRUE(r.dump) << r.err;
    EXPECT_GT((*r.dump)["prefs"]["ints"]["DailyBest-2026-12-31"].AsInt(), 0) << r.err;
    EXPECT_EQ((*r.dump)["prefs"]["ints"]["HighScore"].AsInt(),
              (*r.dump)["prefs"]["ints"]["DailyBest-2026-12-31"].AsInt());

    for (const char* bad : {"2026-02-29", "31-12-2026", "1999-12-31", "2026-1-01"}) {
        RunResult b = RunTrilane({"--date", bad, "--frames", "1"});
        EXPECT_EQ(b.exitCode, 2) << bad;
        EXPECT_NE(b.err.find("--date"), std::string::npos) << b.err;
    }
}

}  // namespace
