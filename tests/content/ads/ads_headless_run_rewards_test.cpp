// The run's rewards through `trilane --headless`: the free head start and the free score booster
// from their buy panels' watch-an-ad buttons, used at once; the game-over panel's coins, paid by
// its Collect once. Each with the in-run manager's lines in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace content {
namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;
using Texts = std::vector<std::string>;

// The ads load within 0.5 s; an ad runs 5 s (300 frames) with the game suspended.
constexpr int kTap = 40;
constexpr int kRunAdFrames = 300;

std::vector<std::string> RunArgs(std::vector<std::string> more) {
    std::vector<std::string> args{"--scene", "SceneRoad", "--seed", "7"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::string At(long long frame, const std::string& what) {
    return std::to_string(frame) + " " + what + "\n";
}

// The manager's story after start-up: rewards, closes and reloads.
Texts RunStory(const RunResult& run) {
    Texts out;
    bool started = false;
    for (const std::string& l : run.LogTexts()) {
        if (l == "InternetIsOkay") started = true;
        if (started && (l.find(" is loaded") != std::string::npos || l.rfind("Rewarded the user", 0) == 0 ||
                        l == "Ad is closed"))
            out.push_back(l);
    }
    return out;
}

TEST(AdsHeadlessRunRewardsTest, AFreeBoosterFromItsBuyPanelIsUsedAtOnceAndTheRunGoesOn) {
    struct Case {
        const char* offer;
        const char* watch;
        Texts story;
        const char* taken;
    };
    const Case cases[] = {
        {"@HeadStart.HeadStartGo",
         "@ButtonManager.ShowFreeHeadStartRewardedAd",
         {"Rewarded the user with a HeadStart.", "Ad is closed", "Free HeadStart is loaded"},
         "HeadStartTakeNum"},
        {"@ScoreBoster.ScoreBost",
         "@ButtonManager.ShowFreeScoreBoosterRewardedAd",
         {"Rewarded the user with a ScoreBooster.", "Ad is closed", " Free ScoreBooster is loaded"},
         "ScoreBoosterTakeNum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watch);
        // An empty stock: the offer opens the buy panel, whose ad button is pressed.
        const std::string script = At(kTap, "tap") + At(kTap + 10, std::string("click ") + c.offer) +
                                   At(kTap + 20, std::string("click ") + c.watch);
        // After the ad, the resume countdown of 3 s.
        RunResult run =
            RunTrilane(RunArgs({"--frames", std::to_string(kTap + 20 + kRunAdFrames + 240)}), script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(run.dump) << run.dumpError;
        EXPECT_EQ(RunStory(run), c.story);
        const Json& dump = *run.dump;
        EXPECT_EQ(dump["prefs"]["ints"][c.taken].AsInt(), 1);
        EXPECT_EQ(dump["gameState"].AsString(), "Gameplay");
        for (const char* panel : {"Canvas/HeadStartBuyPanel", "Canvas/ScoreBoosterBuyPanel"}) {
            const Json* p = run.Object(panel);
            ASSERT_TRUE(p) << panel;
            EXPECT_FALSE((*p)["active"].AsBool()) << panel;
        }
    }
}

TEST(AdsHeadlessRunRewardsTest, TheGameOverCoinsArePaidOnceByTheirCollect) {
    RunResult plain = RunTrilane(RunArgs({"--frames", "1200"}), At(10, "tap"));
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    long long crash = -1;
    for (const Json& s : (*plain.dump)["sounds"].items())
        if (s["name"].AsString() == "GameOver") {
            crash = s["frame"].AsInt();
            break;
        }
    ASSERT_GT(crash, 10);

    // The offer runs out, the run's interstitial covers the game-over panel, then the coin ad.
    const long long watch = crash + 130 + kRunAdFrames + 30;
    const long long collect = watch + 2 + kRunAdFrames + 40;
    const std::string script = At(10, "tap") + At(watch, "click @ButtonManager.ShowCoinInGameRewardedAd") +
                               At(collect, "click @RewardManagerInGame.AddRewardedCoins") +
                               At(collect + 10, "click @RewardManagerInGame.AddRewardedCoins");
    RunResult run = RunTrilane(
        RunArgs({"--frames", std::to_string(collect + 20), "--dump-at", std::to_string(collect - 1)}),
        script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    EXPECT_EQ(RunStory(run),
              (Texts{"Rewarded the user with a coin.", "Ad is closed", " Coin In Game is loaded"}));
    const Json& before = (*run.dump)["snapshots"][0];
    ASSERT_EQ(before["frame"].AsInt(), collect - 1);
    EXPECT_EQ((*run.dump)["prefs"]["ints"]["InGameCurrency"].AsInt(),
              before["prefs"]["ints"]["InGameCurrency"].AsInt() + 100);
    const Json* panel = run.Object("Canvas/CoinRewardForGameOverPanel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE((*panel)["active"].AsBool());
}

}  // namespace
}  // namespace content
