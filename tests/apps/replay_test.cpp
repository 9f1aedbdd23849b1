// Replays: a recorded run (--record, as the window records every run) played with --replay gives
// the run again, to the byte, from the header's store and clock, whether it began at start-up or
// after the menu, and a ten-minute run's replay stays small. A replay of another build, a replay
// with options that would set its run up anew, or a damaged one is refused, naming what is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::RunOptions;
using testsupport::RunResult;
using testsupport::RunTrilane;
using testsupport::TempDir;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

RunResult Replay(const std::string& path, std::vector<std::string> more = {}) {
    RunOptions o;
    o.noPrefs = true;  // the replay's store is its header's
    std::vector<std::string> args{"--replay", path};
    args.insert(args.end(), more.begin(), more.end());
    return RunTrilane(args, "", o);
}

TEST(Replay, ARecordedRunPlaysAgainToTheSameFigures) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string script;
    };
    const std::vector<Case> cases = {
        // From the menu, its Play clicked: the run starts with the menu's clock, store and presses.
        {"menu then a run",
         {"--scene", "Menu", "--frames", "1400", "--seed", "4", "--pref", "PlayAgainCoinNum=int:2"},
         "20 click Canvas/Play\n100 tap\n140 swipe left\n200 key-tap Up\n260 swipe right\n330 key-tap "
         "Down\n"},
        // A crash, and a continue paid by a rewarded ad: the ads' story plays again too.
        {"a rewarded continue",
         {"--scene", "SceneTrain", "--frames", "1500", "--seed", "4", "--ad-length", "1"},
         "10 tap\n230 click @RewardedAdInMainGame.ShowAd\n"},
        // Ended by the frames running out, in the middle of the run: kept up to its last frame.
        {"the autopilot, cut short",
         {"--scene", "SceneTrain", "--frames", "2500", "--autopilot", "--seed", "6"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--record", dir.File("run.replay")});
        RunResult played = RunTrilane(args, c.script);
        ASSERT_EQ(played.exitCode, 0) << played.err;
        ASSERT_TRUE(played.dump);
        const std::string text = Read(dir.File("run.replay"));
        if (c.script.find("ShowAd") != std::string::npos) {
            EXPECT_NE(text.find(" ad: shows\n"), std::string::npos) << "noted where the ad showed";
            EXPECT_NE(text.find(" ad: Rewarded ad paid "), std::string::npos) << "and paid";
        }
        RunResult again = Replay(dir.File("run.replay"));
        ASSERT_EQ(again.exitCode, 0) << again.err;
        ASSERT_TRUE(again.dump);
        const auto& a = (*played.dump)["run"];
        const auto& b = (*again.dump)["run"];
        EXPECT_GT(a["score"].AsInt(), 0);
        EXPECT_EQ(b["score"].AsInt(), a["score"].AsInt());
        EXPECT_EQ(b["coins"].AsInt(), a["coins"].AsInt());
        EXPECT_EQ(b["player"][2].AsNumber(), a["player"][2].AsNumber());
        EXPECT_EQ(b["seed"].AsString(), a["seed"].AsString());
        EXPECT_EQ((*again.dump)["gameState"].AsString(), (*played.dump)["gameState"].AsString());
        EXPECT_EQ((*again.dump)["prefs"]["ints"].size(), (*played.dump)["prefs"]["ints"].size());
        for (const auto& [key, value] : (*played.dump)["prefs"]["ints"].members())
            EXPECT_EQ((*again.dump)["prefs"]["ints"][key].AsInt(), value.AsInt()) << key;
    }
}

TEST(Replay, TenMinutesOfARunStayUnderAHundredKilobytes) {
    TempDir dir;
    RunResult r = RunTrilane({"--scene", "SceneRoad", "--autopilot", "--frames", "36000", "--record",
                              dir.File("run.replay"), "--dump", dir.File("d.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = Read(dir.File("run.replay"));
    EXPECT_LT(text.size(), 100u * 1024);
    EXPECT_NE(text.find("# frames 36000\n"), std::string::npos);
}

TEST(Replay, WhatCannotPlayIsRefusedWithTheReason) {
    TempDir dir;
    ASSERT_EQ(RunTrilane({"--scene", "SceneRoad", "--frames", "120", "--record", dir.File("good.replay")},
                         "10 tap\n")
                  .exitCode,
              0);
    const std::string good = Read(dir.File("good.replay"));
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    const std::string version =
        good.substr(good.find("# version ") + 10,
                    good.find('\n', good.find("# version ")) - good.find("# version ") - 10);
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> more;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"another build",
         with("# version " + version, "# version 0.0.1-other"),
         {},
         "was recorded by Trilane 0.0.1-other and this is Trilane " + version},
        {"an option that sets the run up", good, {"--seed", "5"}, "--seed cannot be used with --replay"},
        {"no clock line", with("# clock ", "# clocks "), {}, "the header has no '# clock' line"},
        {"a frame length past a tenth", with("1 step 16.7", "1 step 16.75"), {}, "bad.replay:"},
        {"a damaged store", with("# store end 0", "# store end 7"), {}, "the store in the header is damaged"},
        {"not a replay", "10 tap\n", {}, "not a replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(dir.File("bad.replay"), c.text);
        RunResult r = Replay(dir.File("bad.replay"), c.more);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // One that plays, but not to the score its run had: played, and said.
    const std::size_t score = good.rfind("# score ");
    Write(dir.File("off.replay"), good.substr(0, score) + "# score 99999\n");
    RunResult off = Replay(dir.File("off.replay"));
    EXPECT_EQ(off.exitCode, 0) << off.err;
    EXPECT_NE(off.err.find("the run it records with 99999: this game played it otherwise"), std::string::npos)
        << off.err;
    RunResult fine = Replay(dir.File("good.replay"));
    EXPECT_EQ(fine.err.find("otherwise"), std::string::npos) << fine.err;
}

}  // namespace
