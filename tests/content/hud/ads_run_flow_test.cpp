// The rewarded continue on the real run scene: watched while the offer shows, it resumes the run
// after the ad without touching the price; with no ad to show the offer runs out into game over.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/widgets.h"
#include "game/run/game_state_manager.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "run_scene_support.h"

namespace content {
namespace {

using game::GameState;

// Runs are played through crash, continue offer and rewarded ad by clicking buttons by their
// binding names, then judged by the panels shown, the stored numbers and the log. CrashAndShow
// brings the offer up, a test pays with play-again coins or watches the ad, and Resumed waits
// until play goes on. The price rises with paid continues within a run, so the number and order of
// crashes in a test decide the amounts it expects. A second fixture repeats the setup with ads
// that do not fill.
constexpr const char* kAdsOffer = "Canvas/ContinueMenu";
constexpr const char* kAdsGameOver = "Canvas/GameOverPanel";

class AdsRunFlowTest : public testing::RunSceneTest {
protected:
    GameState State() { return game::GameStateManager::Instance().CurrentGameState; }
    std::string Price() { return Find(std::string(kAdsOffer) + "/Price")->GetComponent<eng::Text>()->text; }
    bool ContinueButtonOn() {
        return Find(std::string(kAdsOffer) + "/Continue")->GetComponent<eng::Button>()->interactable;
    }
    // Accepting an offer leads to a countdown before play, so a test waits here before it crashes
    // the runner again.
    bool Resumed() {
        return RunUntil([&] { return State() == GameState::Gameplay; });
    }
    void CrashAndShow() {
        Crash();
        Frames(1);
    }
};

TEST_F(AdsRunFlowTest, AWatchedAdContinuesTheRunWithoutChangingTheNextPrice) {
    SetPref("PlayAgainCoinNum", 10);
    Tap();
    Seconds(1);
    CrashAndShow();
    ASSERT_TRUE(Click("GameManager.SecondChance"));
    ASSERT_TRUE(Resumed());

    CrashAndShow();
    EXPECT_EQ(Price(), "2");
    const int score = game::Score::scoreCount;
    ASSERT_TRUE(Click("RewardedAdInMainGame.ShowAd"));
    EXPECT_TRUE(net->IsShowing());
    Seconds(4);  // longer than the offer's countdown: the game stands still behind the ad
    EXPECT_TRUE(Shown(kAdsOffer));
    EXPECT_FALSE(Shown(kAdsGameOver));
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    Frames(1);
    EXPECT_EQ(Logged("Rewarded ad granted a reward: 10 coins"), 1);
    EXPECT_FALSE(Shown(kAdsOffer));
    EXPECT_TRUE(Shown("Canvas/TimerPanel"));
    ASSERT_TRUE(Resumed());
    EXPECT_TRUE(Runner()->enabled());
    // The one coin missing from 10 went on the first continue, before the ad.
    EXPECT_EQ(Pref("PlayAgainCoinNum"), 9) << "nothing paid";
    Seconds(1);
    EXPECT_GT(game::Score::scoreCount, score);

    CrashAndShow();
    // A third paid continue would cost 4, as the next test shows. A price still at 2 means the ad
    // did not count as a paid one.
    EXPECT_EQ(Price(), "2");
    EXPECT_FALSE(Shown(kAdsGameOver));
}

TEST_F(AdsRunFlowTest, AStockTooShortOnceKeepsTheContinueButtonOffForTheRun) {
    // Six coins cover the first two continues at 1 and 2, leaving 3, which is one short of the
    // third price of 4.
    SetPref("PlayAgainCoinNum", 6);
    Tap();
    for (int i = 0; i < 2; ++i) {
        Seconds(0.2);
        CrashAndShow();
        ASSERT_TRUE(Click("GameManager.SecondChance"));
        ASSERT_TRUE(Resumed());
    }
    Seconds(0.2);
    CrashAndShow();
    EXPECT_EQ(Pref("PlayAgainCoinNum"), 3);
    EXPECT_EQ(Price(), "4");
    EXPECT_FALSE(ContinueButtonOn());
    ASSERT_TRUE(Click("RewardedAdInMainGame.ShowAd"));
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    ASSERT_TRUE(Resumed());

    // The stock changes after the button has gone off, which tells a lasting switch from a fresh
    // comparison of stock and price.
    SetPref("PlayAgainCoinNum", 4);  // one more play-again coin picked up
    CrashAndShow();
    EXPECT_FALSE(ContinueButtonOn()) << "4 now covers 4, but the button stays off for the run";
    EXPECT_FALSE(Click("GameManager.SecondChance"));
}

class AdsNoFillRunFlowTest : public AdsRunFlowTest {
protected:
    // Starts from the base fixture's settings and changes the fill rate alone, so the rest of the
    // ad setup matches the other tests.
    eng::ads::AdSettings AdSettings() const override {
        auto s = RunSceneTest::AdSettings();
        s.fillRate = 0;
        return s;
    }
};

TEST_F(AdsNoFillRunFlowTest, WithNoAdTheWatchButtonIsNotReadyAndTheOfferRunsOut) {
    Tap();
    Seconds(1);
    CrashAndShow();
    ASSERT_TRUE(Click("RewardedAdInMainGame.ShowAd"));
    EXPECT_EQ(Logged("Rewarded ad is not ready yet."), 1);
    EXPECT_FALSE(net->IsShowing());
    ASSERT_TRUE(RunUntil([&] { return Shown(kAdsGameOver); }, 200));
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_EQ(Logged("Interstitial ad is not ready yet."), 1) << "no interstitial either";
}

}  // namespace
}  // namespace content
