// Progress across runs and restarts through the game binary, on one preference file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::RunResult;
using testsupport::RunTrilane;
using testsupport::TempDir;

// Replays progress through the game binary, where each run leaves its result in a preference file
// that the next run reads. One test banks a run's coins and claims the mission they complete in
// the menu; the other buys boosters in the menu and uses them in a run. The checks read the dump
// each run produces, and Int takes a stored number from it, giving 0 for a key that is absent, so
// a stock never written and an empty one look alike.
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
    // The amount depends on how the run went, so the later expectations are worked out from it
    // instead of being fixed.
    const int coins = Int(run, "InGameCurrency");
    // The counter began at 9995 and the first target is 10000, so at least 5 coins are needed
    // before the claim can work.
    ASSERT_GE(coins, 5) << "the run banked too few coins to reach the target";
    ASSERT_EQ(Int(run, "GemTakeNum"), 9995 + coins);

    RunResult menu = RunTrilane({"--scene", "Menu", "--frames", "30", "--prefs", prefs},
                                "5 click Canvas/Missions\n"
                                "10 click Canvas/MissionPanel/Gems/Claim\n"
                                "15 click Canvas/MissionPanel/RewardPanel/Box/Collect\n");
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    ASSERT_TRUE(menu.dump) << menu.dumpError;
    EXPECT_EQ(Int(menu, "GemSliderMaxValue"), 20000);
    // With 12 coins, for example, the counter reaches 10007, the claim leaves 7, and the payment
    // of 500 brings the balance to 512. The counter is then set to 512 as well, not to 507.
    EXPECT_EQ(Int(menu, "InGameCurrency"), coins + 500);
    EXPECT_EQ(Int(menu, "GemTakeNum"), coins + 500) << "the payment sets the counter to the balance";
    // The 500 has been paid, so the stored amount is already that of the next reward.
    EXPECT_EQ(Int(menu, "MissionRewardAmount"), 700);
    const auto* info = menu.Object("Canvas/MissionPanel/Gems/Info");
    ASSERT_TRUE(info);
    EXPECT_EQ((*info)["text"].AsString(), "Collect 20000 gems");
}

TEST(ProgressionHeadless, BoostersBoughtInTheMenuAreOfferedAndSpentInTheNextRun) {
    TempDir dir;
    const std::string prefs = dir.File("prefs");
    // 1800 coins pay for exactly three head starts and one score booster, which is why the balance
    // must end at 0.
    RunResult menu = RunTrilane(
        {"--scene", "Menu", "--frames", "40", "--prefs", prefs, "--pref", "InGameCurrency=int:1800"},
        "3 click Canvas/Shop\n6 click Canvas/StorePanel/BoostTab\n"
        "9 click Canvas/StorePanel/BoostPage/HeadStart/Buy\n"
        "12 click Canvas/StorePanel/BoostPage/HeadStart/Buy\n"
        "15 click Canvas/StorePanel/BoostPage/HeadStart/Buy\n"
        "18 click Canvas/StorePanel/BoostPage/ScoreBooster/Buy\n");
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    ASSERT_TRUE(menu.dump) << menu.dumpError;
    EXPECT_EQ(Int(menu, "HeadStartNum"), 3);
    EXPECT_EQ(Int(menu, "ScoreBoosterNum"), 1);
    EXPECT_EQ(Int(menu, "InGameCurrency"), 0);
    // Nothing left for a fourth: the button turned off.
    const auto* buy = menu.Object("Canvas/StorePanel/BoostPage/HeadStart/Buy");
    ASSERT_TRUE(buy);
    EXPECT_FALSE((*buy)["button"]["interactable"].AsBool());

    // The next run offers them at its start, and using them spends from the same stocks.
    RunResult run =
        RunTrilane({"--scene", "SceneRoad", "--frames", "60", "--prefs", prefs, "--dump-at", "30"},
                   "10 tap\n40 click @HeadStart.HeadStartGo\n45 click @ScoreBoster.ScoreBost\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    bool shownThree = false;
    // The snapshot is taken at frame 30, after the tap at 10 and before the head start is used at
    // 40, so it must still show the full stock.
    const auto& objects = (*run.dump)["snapshots"][0]["objects"];
    // If the path never turns up, shownThree stays false and the check below fails.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]["path"].AsString() == "Canvas/InGameStuff/HeadStart/Count")
            shownThree = objects[i]["active"].AsBool() && objects[i]["text"].AsString() == "3";
    EXPECT_TRUE(shownThree) << "the run's head-start button does not show the 3 bought";
    // Each use takes one from the stock and adds one to its mission counter: 3 becomes 2 here, and
    // the single score booster becomes 0.
    EXPECT_EQ(Int(run, "HeadStartNum"), 2);
    EXPECT_EQ(Int(run, "HeadStartTakeNum"), 1);
    EXPECT_EQ(Int(run, "ScoreBoosterNum"), 0);
    EXPECT_EQ(Int(run, "ScoreBoosterTakeNum"), 1);
}

// A reward taken but not yet collected (a loot box opened, a mission claimed) when the game
// closes is paid at the next start, by the Collect itself: the coins, the coins mission and the
// next mission reward all move as a Collect moves them, once.
TEST(ProgressionHeadless, ARewardTakenButNotCollectedIsPaidAtTheNextStart) {
    struct Case {
        const char* what;
        std::vector<std::string> prefs;
        const char* script;
        const char* spentKey;
        int spentAfter;
        int nextMissionReward;
    };
    const Case cases[] = {
        {"a loot box",
         {"--pref", "LootBoxNum=int:2"},
         "5 click @MainMenuUpdated.EnableStorePanel\n10 click @LootBoxUI.OpenLootBoxForReward\n",
         "LootBoxNum",
         1,
         0},
        {"a mission",
         {"--pref", "GliderTakeNum=int:12"},
         "5 click Canvas/Missions\n10 click @MissionUI.ClaimButtonForGlider\n",
         "GliderTakeNum",
         2,
         700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string prefs = dir.File("prefs");
        std::vector<std::string> args{"--scene", "Menu", "--frames", "20", "--prefs", prefs};
        args.insert(args.end(), c.prefs.begin(), c.prefs.end());
        RunResult taken = RunTrilane(args, c.script);  // and the game closes on the popup
        ASSERT_EQ(taken.exitCode, 0) << taken.err;
        ASSERT_TRUE(taken.dump) << taken.dumpError;
        ASSERT_EQ(Int(taken, c.spentKey), c.spentAfter);
        ASSERT_EQ(Int(taken, "InGameCurrency"), 0) << "not paid before Collect";

        for (int start = 0; start < 2; ++start) {
            RunResult next = RunTrilane({"--scene", "Menu", "--frames", "5", "--prefs", prefs});
            ASSERT_TRUE(next.dump) << next.dumpError;
            EXPECT_EQ(Int(next, "InGameCurrency"), 500) << "paid once, start " << start;
            EXPECT_EQ(Int(next, "GemTakeNum"), 500);
            EXPECT_EQ(Int(next, c.spentKey), c.spentAfter);
            if (c.nextMissionReward) {
                EXPECT_EQ(Int(next, "MissionRewardAmount"), c.nextMissionReward);
            }
        }
    }
}

}  // namespace
