// Progress across runs and restarts through the game binary, on one preference file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::RunResult;
using testsupport::RunTrilane;
using testsupport::TempDir;

int Int(const RunResult& r, const std::string& key) {
    const auto& ints = (*r.dump)["prefs"]["ints"];
    return ints.Has(key) ? ints[key].AsInt() : 0;
}

TEST(ProgressionHeadless, CoinsOfARunFillTheGemsMissionWhichIsClaimedAndPaidInTheMenu) {
    TempDir dir;
    const std::string prefs = dir.File("prefs");
    // A run that starts and crashes into the first obstacle; the continue offer runs out and
    // the run's coins are banked and counted towards the mission.
    RunResult run = RunTrilane({"--scene", "SceneRoad", "--seed", "1", "--frames", "900", "--prefs", prefs,
                                "--pref", "GemTakeNum=int:9995"},
                               "10 tap\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    const int coins = Int(run, "InGameCurrency");
    ASSERT_GE(coins, 5) << "the run banked too few coins to reach the target";
    ASSERT_EQ(Int(run, "GemTakeNum"), 9995 + coins);

    RunResult menu = RunTrilane({"--scene", "Menu", "--frames", "30", "--prefs", prefs},
                                "5 click Canvas/Missions\n"
                                "10 click Canvas/MissionPanel/Gems/Claim\n"
                                "15 click Canvas/MissionPanel/RewardPanel/Box/Collect\n");
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    ASSERT_TRUE(menu.dump) << menu.dumpError;
    EXPECT_EQ(Int(menu, "GemSliderMaxValue"), 20000);
    EXPECT_EQ(Int(menu, "InGameCurrency"), coins + 500);
    EXPECT_EQ(Int(menu, "GemTakeNum"), coins + 500) << "the payment sets the counter to the balance";
    EXPECT_EQ(Int(menu, "MissionRewardAmount"), 700);
    const auto* info = menu.Object("Canvas/MissionPanel/Gems/Info");
    ASSERT_TRUE(info);
    EXPECT_EQ((*info)["text"].AsString(), "Collect 20000 gems");
}

}  // namespace
