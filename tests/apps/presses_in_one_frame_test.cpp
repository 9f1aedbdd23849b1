// Two clicks that a slow frame queues together: the second sees what the first did. Once the
// first has put an ad over the screen or asked for another scene, the second reaches nothing
// (it must neither spend a price nor leave the scene behind the ad's back).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::RunResult;
using testsupport::RunTrilane;

// Returns 0 for a key the store does not have, so a missing value and a stored 0 look the same
// here. It reads through r.dump without a check, so call it only once the dump is known to exist,
// as the loop at the end of the test makes sure.
long long IntPref(const RunResult& r, const std::string& key) {
    const auto& ints = (*r.dump)["prefs"]["ints"];
    return ints.Has(key) ? ints[key].AsInt() : 0;
}

// Two clicks in one frame: the first at (x, y1), the second at (x, y2), each a press and a release.
std::string TwoClicks(int frame, int x, int y1, int y2) {
    std::string f = std::to_string(frame) + " mouse ";
    std::string s;
    // The four lines carry the same frame number and keep the order press, release, press,
    // release. TwoClicks(600, 540, 750, 950) gives "600 mouse down 540 750", "600 mouse up 540
    // 750", "600 mouse down 540 950" and "600 mouse up 540 950", each ending in a newline, so the
    // result can be appended straight to a script.
    for (int y : {y1, y2}) {
        const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
        s += f + "down" + at + f + "up" + at;
    }
    return s;
}

// One run of the game and what must hold after it. The check gets a result whose exit code was 0
// and whose dump is present, so it can read both freely.
struct PressCase {
    const char* what;
    std::vector<std::string> args;
    std::string script;
    std::function<void(const RunResult&)> check;
};

// Each screen is played twice with the same two buttons clicked in opposite orders, so a pass
// cannot come from one of the buttons being dead or missed: each is seen to work when it comes
// first.
TEST(PressesInOneFrame, AClickThatCoversTheScreenStopsTheFramesLaterClicks) {
    const std::vector<PressCase> cases = {
        {"continue offer: Watch an ad, then Continue",
         {"--scene", "SceneRoad", "--seed", "1", "--frames", "1000", "--pref", "PlayAgainCoinNum=int:3"},
         "10 tap\n" + TwoClicks(600, 540, 750, 950),
         [](const RunResult& r) {
             // The reward line proves that the first click landed. Without it, an untouched count
             // of 3 would also pass if both clicks had missed.
             EXPECT_TRUE(r.LogContains("Rewarded ad granted a reward: 10 coins"));
             EXPECT_EQ(IntPref(r, "PlayAgainCoinNum"), 3) << "Continue spent a coin behind the ad";
         }},
        {"continue offer: Continue, then Watch an ad",
         {"--scene", "SceneRoad", "--seed", "1", "--frames", "1000", "--pref", "PlayAgainCoinNum=int:3"},
         "10 tap\n" + TwoClicks(600, 540, 950, 750),
         [](const RunResult& r) {
             // Starting from 3, the continue takes one and leaves 2.
             EXPECT_EQ(IntPref(r, "PlayAgainCoinNum"), 2) << "one coin for the continue";
             EXPECT_FALSE(r.LogContains("Showing rewarded ad.")) << "an ad over a run that went on";
         }},
        {"head-start buy panel: Buy, then Watch an ad",
         {"--scene", "SceneRoad", "--frames", "500", "--pref", "HeadStartNum=int:0", "--pref",
          "InGameCurrency=int:1000"},
         "10 mouse down 540 960\n12 mouse up 540 960\n40 click @HeadStart.HeadStartGo\n" +
             TwoClicks(60, 540, 980, 780),
         [](const RunResult& r) {
             // The purchase takes 500 of the 1000 coins. HeadStartTakeNum is 1 in this order and
             // in the reverse one, since just one of the two buttons may take effect.
             EXPECT_EQ(IntPref(r, "InGameCurrency"), 500);
             EXPECT_EQ(IntPref(r, "HeadStartTakeNum"), 1);
             EXPECT_FALSE(r.LogContains("Rewarded the user with a HeadStart.")) << "bought and granted";
         }},
        {"head-start buy panel: Watch an ad, then Buy",
         {"--scene", "SceneRoad", "--frames", "500", "--pref", "HeadStartNum=int:0", "--pref",
          "InGameCurrency=int:1000"},
         "10 mouse down 540 960\n12 mouse up 540 960\n40 click @HeadStart.HeadStartGo\n" +
             TwoClicks(60, 540, 780, 980),
         [](const RunResult& r) {
             EXPECT_TRUE(r.LogContains("Rewarded the user with a HeadStart."));
             EXPECT_EQ(IntPref(r, "InGameCurrency"), 1000) << "Buy spent coins behind the ad";
             EXPECT_EQ(IntPref(r, "HeadStartTakeNum"), 1);
         }},
        {"game over: Ad: more coins, then Menu",
         {"--scene", "SceneRoad", "--seed", "1", "--frames", "1400"},
         "10 tap\n" + TwoClicks(1000, 540, 360, 540),
         [](const RunResult& r) {
             EXPECT_EQ((*r.dump)["scene"].AsString(), "SceneRoad") << "Menu loaded behind the ad";
             EXPECT_TRUE(r.LogContains("Rewarded the user with a coin."));
         }},
        {"game over: Menu, then Ad: more coins",
         {"--scene", "SceneRoad", "--seed", "1", "--frames", "1100"},
         "10 tap\n" + TwoClicks(1000, 540, 540, 360),
         [](const RunResult& r) {
             // A failed assertion here leaves only this lambda, so the remaining cases still run.
             ASSERT_EQ((*r.dump)["scene"].AsString(), "Menu");
             // The menu gets going the frame after it loads, not once an ad over it has closed.
             bool loading = false;
             // Each matching line after frame 1000 overwrites the flag, so the last one decides: a
             // single line at 1001 gives true, while none at all, or a later one at, say, 1050,
             // gives false. Lines up to frame 1000 belong to the time before the clicks took
             // effect and are skipped.
             for (const auto& line : (*r.dump)["log"].items())
                 if (line["text"].AsString() == "Loading interstitial ad." && line["frame"].AsInt() > 1000)
                     loading = line["frame"].AsInt() == 1001;
             EXPECT_TRUE(loading) << "an ad showed over the menu";
         }},
        {"menu store: one Watch ad, then the other",
         {"--scene", "Menu", "--frames", "500"},
         "40 click @MainMenuUpdated.EnableStorePanel\n" + TwoClicks(60, 860, 830, 550),
         [](const RunResult& r) {
             // The counts cover the log of the whole run and match complete texts. Two for the
             // watched ad means its first load plus the one after it closed; one for the other
             // means it was loaded and never used up.
             const auto log = r.LogTexts();
             EXPECT_EQ(std::count(log.begin(), log.end(), "Coin is loaded"), 2)
                 << "the coin ad that was watched is loaded again when it closes";
             EXPECT_EQ(std::count(log.begin(), log.end(), "PlayAgain is loaded"), 1)
                 << "the play-again ad was never shown";
         }},
        {"menu store: the other Watch ad first",
         {"--scene", "Menu", "--frames", "500"},
         "40 click @MainMenuUpdated.EnableStorePanel\n" + TwoClicks(60, 860, 550, 830),
         [](const RunResult& r) {
             const auto log = r.LogTexts();
             EXPECT_EQ(std::count(log.begin(), log.end(), "PlayAgain is loaded"), 2);
             EXPECT_EQ(std::count(log.begin(), log.end(), "Coin is loaded"), 1)
                 << "the coin ad was never shown";
         }},
    };
    // A bad exit code or a missing dump ends the whole test, leaving later cases unrun, while a
    // failed expectation inside a check lets the loop go on. The trace puts the case's name on
    // either kind of failure.
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = RunTrilane(c.args, c.script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.dump) << r.dumpError;
        c.check(r);
    }
}

}  // namespace
