// The run flow through `trilane --headless`, the way a bug report replays it: the first tap, and
// the rewarded continue pressed while the continue offer shows, with and without an ad to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace content {
namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;

constexpr int kTapFrame = 10;

std::vector<std::string> ContinueArgs(std::vector<std::string> more) {
    std::vector<std::string> args{"--scene", "SceneRoad", "--seed", "7", "--pref", "PlayAgainCoinNum=int:5"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A script has one command to a line, with its frame first. The tap is always there, and callers
// add whole lines that end in a newline.
std::string Script(const std::string& more = "") {
    return std::to_string(kTapFrame) + " tap\n" + more;
}

// The frame of the first crash: the "GameOver" sound it plays.
long long FirstCrash(const RunResult& run) {
    // Gives -1 for a run without a dump as well as for one without a crash; SetUp rejects both, as
    // -1 is not above the tap's frame.
    if (!run.dump) return -1;
    for (const Json& s : (*run.dump)["sounds"].items())
        if (s["name"].AsString() == "GameOver") return s["frame"].AsInt();
    return -1;
}

const Json& ContinueSnapshotAt(const RunResult& run, long long frame) {
    for (const Json& s : (*run.dump)["snapshots"].items())
        if (s["frame"].AsInt() == frame) return s;
    static const Json none;
    return none;
}

bool ContinueActiveIn(const Json& snapshot, const std::string& path) {
    for (const Json& o : snapshot["objects"].items())
        if (o["path"].AsString() == path) return o["active"].AsBool();
    return false;
}

std::string TextIn(const Json& snapshot, const std::string& path) {
    for (const Json& o : snapshot["objects"].items())
        if (o["path"].AsString() == path) return o["text"].AsString();
    return "";
}

TEST(AdsHeadlessContinueTest, TheFirstTapStartsTheRunAndTheStopwatch) {
    RunResult run =
        RunTrilane(ContinueArgs({"--frames", "70", "--dump-at", "9", "--dump-at", "70"}), Script());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    const Json& before = ContinueSnapshotAt(run, 9);
    EXPECT_FALSE(before["run"]["stopWatchActive"].AsBool());
    EXPECT_EQ(before["run"]["score"].AsInt(), 0);
    const Json& after = ContinueSnapshotAt(run, 70);
    EXPECT_EQ(after["gameState"].AsString(), "Gameplay");
    EXPECT_TRUE(after["run"]["stopWatchActive"].AsBool());
    EXPECT_NEAR(after["run"]["score"].AsNumber(), 5, 1) << "a second of run at five a second";
    EXPECT_GT(after["run"]["player"][2].AsNumber(), before["run"]["player"][2].AsNumber() + 10);
    EXPECT_FALSE(run.Object("Canvas/StartingText")) << "the prompt goes with the first tap";
}

// The same seed and script replay the same run: the first run finds the crash, the next ones press
// the watch-an-ad button a few frames into the offer.
class AdsHeadlessRewardedContinueTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunResult plain = RunTrilane(ContinueArgs({"--frames", "3600"}), Script());
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        crash = FirstCrash(plain);
        ASSERT_GT(crash, kTapFrame) << "running straight ahead for a minute meets no obstacle";
        for (const Json& l : (*plain.dump)["log"].items())
            if (l["text"].AsString() == "Showing interstitial ad.") {
                expiry = l["frame"].AsInt();
                break;
            }
        ASSERT_GT(expiry, crash) << "the offer runs out into game over and its interstitial";
    }
    long long crash = -1;
    long long expiry = -1;  // the frame the first offer runs out
};

// A continue pressed in the very frame the offer runs out wins over the expiry: the run goes on,
// and when it ends later its coins are banked once, with one end-of-run interstitial.
TEST_F(AdsHeadlessRewardedContinueTest, AContinueInTheOffersLastFrameWinsAndTheRunEndsOnce) {
    struct Case {
        const char* binding;
        int stockAfter;
    };
    for (Case c : {Case{"@RewardedAdInMainGame.ShowAd", 5}, Case{"@GameManager.SecondChance", 4}}) {
        SCOPED_TRACE(c.binding);
        RunResult run = RunTrilane(ContinueArgs({"--frames", std::to_string(expiry + 2400)}),
                                   // pressed the frame before, released in the offer's last one
                                   Script(std::to_string(expiry - 1) + " click " + c.binding + "\n"));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(run.dump) << run.dumpError;
        int interstitials = 0;
        for (const Json& l : (*run.dump)["log"].items()) {
            if (l["text"].AsString() != "Showing interstitial ad.") continue;
            ++interstitials;
            EXPECT_GT(l["frame"].AsInt(), expiry) << "not in the frame the continue was pressed";
        }
        EXPECT_EQ(interstitials, 1);
        const Json* gameOver = run.Object("Canvas/GameOverPanel");
        ASSERT_TRUE(gameOver);
        EXPECT_TRUE((*gameOver)["active"].AsBool()) << "the continued run crashed again and ended";
        const Json& ints = (*run.dump)["prefs"]["ints"];
        EXPECT_EQ(ints["InGameCurrency"].AsInt(), (*run.dump)["run"]["coins"].AsInt()) << "banked once";
        EXPECT_EQ(ints["PlayAgainCoinNum"].AsInt(), c.stockAfter);
    }
}

TEST_F(AdsHeadlessRewardedContinueTest, AWatchedAdResumesTheRunAfterTheAd) {
    const long long press = crash + 10;
    // The ad runs 5 s (300 frames) with the game suspended; the resume countdown then takes 2 s.
    const long long resumed = press + 2 + 300 + 130;
    RunResult run = RunTrilane(ContinueArgs({"--frames", std::to_string(resumed), "--dump-at",
                                             std::to_string(crash), "--dump-at", std::to_string(resumed)}),
                               Script(std::to_string(press) + " click @RewardedAdInMainGame.ShowAd\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    EXPECT_TRUE(ContinueActiveIn(ContinueSnapshotAt(run, crash), "Canvas/ContinueMenu"));
    EXPECT_TRUE(run.LogContains("Showing rewarded ad."));
    EXPECT_TRUE(run.LogContains("Rewarded ad granted a reward: 10 coins"));
    EXPECT_TRUE(run.LogContains("Rewarded ad full screen content closed."));
    const Json& end = ContinueSnapshotAt(run, resumed);
    EXPECT_EQ(end["gameState"].AsString(), "Gameplay");
    EXPECT_FALSE(ContinueActiveIn(end, "Canvas/ContinueMenu"));
    EXPECT_FALSE(ContinueActiveIn(end, "Canvas/GameOverPanel"));
    EXPECT_EQ(end["prefs"]["ints"]["PlayAgainCoinNum"].AsInt(), 5) << "a watched continue costs nothing";
    const Json* price = run.Object("Canvas/ContinueMenu/Price");
    ASSERT_TRUE(price);
    EXPECT_EQ((*price)["text"].AsString(), "1") << "nor does it raise the price";
}

TEST_F(AdsHeadlessRewardedContinueTest, WithNoFillTheButtonIsNotReadyAndTheRunEnds) {
    const long long press = crash + 10;
    const long long over = crash + 200;
    RunResult run = RunTrilane(ContinueArgs({"--ad-fill", "0", "--frames", std::to_string(over)}),
                               Script(std::to_string(press) + " click @RewardedAdInMainGame.ShowAd\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    EXPECT_TRUE(run.LogContains("Rewarded ad is not ready yet."));
    EXPECT_FALSE(run.LogContains("Showing rewarded ad."));
    const Json* gameOver = run.Object("Canvas/GameOverPanel");
    ASSERT_TRUE(gameOver);
    EXPECT_TRUE((*gameOver)["active"].AsBool());
    EXPECT_EQ((*run.dump)["gameState"].AsString(), "Paused");
}

// A new record is stored with the coins as the run ends, not after the end-of-run interstitial:
// a game closed while that ad shows keeps it. The new-record panel shows as before, and the
// game-over panel behind the ad already shows the run's score and coins.
TEST_F(AdsHeadlessRewardedContinueTest, ANewRecordIsStoredWithTheCoinsBeforeTheInterstitial) {
    const long long duringAd = expiry + 30;
    RunResult run =
        RunTrilane(ContinueArgs({"--pref", "HighScore=int:1", "--frames", std::to_string(expiry + 400),
                                 "--dump-at", std::to_string(duringAd)}),
                   Script());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(run.dump) << run.dumpError;
    const Json& ad = ContinueSnapshotAt(run, duringAd);
    const int score = (*run.dump)["run"]["score"].AsInt();
    ASSERT_GT(score, 1);
    EXPECT_EQ(ad["prefs"]["ints"]["HighScore"].AsInt(), score) << "stored while the ad shows";
    EXPECT_EQ(ad["prefs"]["ints"]["InGameCurrency"].AsInt(), (*run.dump)["run"]["coins"].AsInt());
    ASSERT_TRUE(ContinueActiveIn(ad, "Canvas/GameOverPanel"));
    EXPECT_EQ(TextIn(ad, "Canvas/GameOverPanel/Score"), std::to_string(score)) << "behind the ad";
    EXPECT_EQ(TextIn(ad, "Canvas/GameOverPanel/Coins"), std::to_string((*run.dump)["run"]["coins"].AsInt()));
    EXPECT_TRUE(ContinueActiveIn(*run.dump, "Canvas/GameOverPanel/HighScorePanel"));
    const Json* shown = run.Object("Canvas/GameOverPanel/HighScorePanel/HighScore");
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)["text"].AsString(), std::to_string(score));
}

}  // namespace
}  // namespace content
