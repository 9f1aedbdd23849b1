// Every menu reward through `trilane --headless`, as a player earns it: the shop's watch-an-ad
// buttons, the ad on the overlay, the reward once, the panel's Collect, the reload of that
// purpose alone; and the interstitials on the way to and from the character shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace content {
namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;
using Texts = std::vector<std::string>;

// An ad runs 5 s (300 frames) with the game suspended, then the reload takes 0.5 s.
constexpr int kAdFrames = 360;

// The lines of the managers' story, in order: rewards, closes and loads (response lines dropped).
Texts Story(const RunResult& run) {
    Texts out;
    for (const std::string& l : run.LogTexts())
        if (l.find(" is loaded") != std::string::npos || l.rfind("Rewarded the user", 0) == 0 ||
            l == "Ad is closed" || l == "Invalid reward type!")
            out.push_back(l);
    return out;
}

TEST(AdsHeadlessRewardsTest, EachMenuRewardIsWatchedGrantedOnceAndOnlyItsSlotReloads) {
    int f = 40;  // the ads have loaded
    std::string script = std::to_string(f) + " click @MainMenuUpdated.EnableStorePanel\n";
    auto at = [&](int gap, const std::string& line) {
        f += gap;
        script += std::to_string(f) + " " + line + "\n";
    };
    at(10, "click @ButtonManager.ShowCoinRewardedAd");
    at(kAdFrames, "click @RewardManager.AddRewardedCoins");
    at(10, "click @ButtonManager.ShowPlayAgainCoinRewardedAd");
    at(kAdFrames, "click @RewardManager.AddRewardedPlayAgainCoins");
    at(10, "click @RewardManager.AddRewardedPlayAgainCoins");  // the panel has gone: nothing to press
    at(10, "click @ShopMenu.SwitchToBoostPanel");
    at(10, "click @ButtonManager.ShowHeadStartRewardedAd");
    at(kAdFrames, "click @ButtonManager.ShowScoreBoosterRewardedAd");
    RunResult run = RunTrilane({"--scene", "Menu", "--frames", std::to_string(f + kAdFrames)}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;

    EXPECT_EQ(Story(run), (Texts{
                              "Coin is loaded",
                              "PlayAgain is loaded",
                              "ScoreBooster is loaded",
                              "HeadStart is loaded",
                              "Rewarded the user with a coin.",
                              "Ad is closed",
                              "Coin is loaded",
                              "Rewarded the user with a PlayAgainCoin.",
                              "Ad is closed",
                              "PlayAgain is loaded",
                              "Rewarded the user with a HeadStart.",
                              "Ad is closed",
                              "HeadStart is loaded",
                              "Rewarded the user with a ScoreBooster.",
                              "Ad is closed",
                              "ScoreBooster is loaded",
                          }));
    const Json& ints = (*run.dump)["prefs"]["ints"];
    EXPECT_EQ(ints["InGameCurrency"].AsInt(), 200);
    EXPECT_EQ(ints["PlayAgainCoinNum"].AsInt(), 2);
    EXPECT_EQ(ints["HeadStartNum"].AsInt(), 1);
    EXPECT_EQ(ints["ScoreBoosterNum"].AsInt(), 1);
    for (const char* panel : {"Canvas/RewardPanelOfGems", "Canvas/RewardPanelOfPlayAgainCoins"}) {
        const Json* p = run.Object(panel);
        ASSERT_TRUE(p) << panel;
        EXPECT_FALSE((*p)["active"].AsBool()) << panel << " closes with its Collect";
    }
    const Texts log = run.LogTexts();
    EXPECT_EQ(std::count(log.begin(), log.end(), "InternetIsOkay"), 4);
}

TEST(AdsHeadlessRewardsTest, TheCharacterShopIsReachedPastTheInterstitialsAndBack) {
    // Seed 6 draws the one-in-three show on the way in, and the one-in-two on the way back (the
    // interstitials' chance has a generator of its own, seeded from the process's seed).
    std::string script =
        "40 click @MainMenuUpdated.LoadCharacterSelection\n"
        "400 click @LoadMenu.ToMenu\n";
    RunResult run = RunTrilane({"--scene", "Menu", "--seed", "6", "--frames", "800"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    Texts scenes;
    for (const Json& s : (*run.dump)["scenes"].items()) scenes.push_back(s["name"].AsString());
    EXPECT_EQ(scenes, (Texts{"Menu", "Character Selection 2", "Menu"}));
    const Texts log = run.LogTexts();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Showing interstitial ad."), 2);
    // Each ad's events are logged as they happen, though its controller has gone with the scene
    // it was shown from; no controller is left to load another.
    for (const char* event :
         {"Interstitial ad full screen content opened.", "Interstitial ad recorded an impression.",
          "Interstitial ad paid 10000 USD.", "Interstitial ad full screen content closed."})
        EXPECT_EQ(std::count(log.begin(), log.end(), event), 2) << event;
    EXPECT_EQ(std::count(log.begin(), log.end(), "Loading interstitial ad."), 3) << "one per scene start";
    EXPECT_EQ((*run.dump)["scene"].AsString(), "Menu");
}

// A watched ad's reward is kept in the store the moment it is earned: if the game closes on its
// popup, before Collect, the next start pays it, as Collect would, once.
TEST(AdsHeadlessRewardsTest, AWatchedRewardNeverCollectedIsPaidAtTheNextStart) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* script;
        const char* popup;
        const char* key;
        int reward;
    };
    const Case cases[] = {
        {"the shop's coin ad",
         {"--scene", "Menu", "--frames", "420"},
         "40 click @MainMenuUpdated.EnableStorePanel\n50 click @ButtonManager.ShowCoinRewardedAd\n",
         "Canvas/RewardPanelOfGems",
         "InGameCurrency",
         200},
        {"the shop's play-again coin ad",
         {"--scene", "Menu", "--frames", "420"},
         "40 click @MainMenuUpdated.EnableStorePanel\n50 click @ButtonManager.ShowPlayAgainCoinRewardedAd\n",
         "Canvas/RewardPanelOfPlayAgainCoins",
         "PlayAgainCoinNum",
         2},
        {"the game-over coin ad",
         {"--scene", "SceneRoad", "--frames", "1400"},
         "10 tap\n1030 click @ButtonManager.ShowCoinInGameRewardedAd\n",
         "Canvas/CoinRewardForGameOverPanel",
         "InGameCurrency",
         100},
    };
    auto stored = [](const RunResult& run, const char* key) {
        const Json& ints = (*run.dump)["prefs"]["ints"];
        return ints.Has(key) ? ints[key].AsInt() : 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const std::string prefs = dir.File("prefs");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--prefs", prefs});
        RunResult watched = RunTrilane(args, c.script);  // and the game closes on the popup
        ASSERT_EQ(watched.exitCode, 0) << watched.err;
        ASSERT_TRUE(watched.dump) << watched.dumpError;
        const Json* popup = watched.Object(c.popup);
        ASSERT_TRUE(popup && (*popup)["active"].AsBool()) << "the popup waits for Collect";
        const long long before = stored(watched, c.key);

        for (int start = 0; start < 2; ++start) {
            RunResult next = RunTrilane({"--scene", "Menu", "--frames", "5", "--prefs", prefs});
            ASSERT_TRUE(next.dump) << next.dumpError;
            EXPECT_EQ(stored(next, c.key), before + c.reward) << "paid once, start " << start;
        }
    }
}

}  // namespace
}  // namespace content
