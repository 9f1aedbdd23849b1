// The head start and the score booster on the real run scene: the offers at the start of the run,
// use from stock, the buy panels (buy, refuse, close, the ad button) and both boosters together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/animator.h"
#include "engine/ui/widgets.h"
#include "game/boosters/head_start.h"
#include "game/boosters/score_boster.h"
#include "game/pickups/power_up_manager.h"
#include "game/run/game_manager.h"
#include "game/run/game_state_manager.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "run_scene_support.h"

namespace content {
namespace {

using game::GameState;

// Both boosters are used through their buttons' bindings in a real run, and the results are read
// from stored numbers, the runner and the score. A booster in stock is used at once, while an
// empty stock leads to a buy panel and a held run. The head start shows as the runner being on the
// glider, the score booster as a multiplier going from 5 to 10. Stored numbers and the static
// score fields outlast a scene load, so the test that reloads the scene sets them again itself.
constexpr const char* kHeadStartOffer = "Canvas/InGameStuff/HeadStart";
constexpr const char* kScoreBoosterOffer = "Canvas/InGameStuff/ScoreBooster";

class BoostersTest : public testing::RunSceneTest {
protected:
    GameState State() { return game::GameStateManager::Instance().CurrentGameState; }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<eng::Text>()->text; }
    float Multiplier() { return game::Score::Instance->multiplier; }
    // Measuring moves the game on by a second, which counts towards any booster or power-up time a
    // caller is checking. The score is a whole number, so callers allow a difference of one.
    int ScoreOverASecond() {
        const int before = game::Score::scoreCount;
        Seconds(1);
        return game::Score::scoreCount - before;
    }
};

TEST_F(BoostersTest, TheOffersShowForFiveSecondsFromTheStartAndAgainAfterAContinue) {
    SetPref("HeadStartNum", 2);
    Tap();
    EXPECT_TRUE(Shown(kHeadStartOffer));
    EXPECT_TRUE(Shown(kScoreBoosterOffer));
    Frames(1);
    EXPECT_EQ(TextOf(std::string(kHeadStartOffer) + "/Count"), "2");
    EXPECT_EQ(TextOf(std::string(kScoreBoosterOffer) + "/Count"), "GET");
    // With the frame before it, this stops between the closing animation at 4 s and the hiding at
    // 5 s: the trigger has fired, yet the offer is still up. The further second passes the end.
    Seconds(4.1);
    auto* animator = Find(kHeadStartOffer)->GetComponent<eng::Animator>();
    EXPECT_EQ(animator->TriggerCount("Disabling"), 1) << "the closing animation at 4 s";
    EXPECT_TRUE(Shown(kHeadStartOffer));
    Seconds(1);
    EXPECT_FALSE(Shown(kHeadStartOffer));
    EXPECT_FALSE(Shown(kScoreBoosterOffer));

    // The run is ended and continued by direct calls, leaving out the crash and the ad, so the
    // time to the offers' return counts from the continue itself.
    game::GameManager::Instance->GameOver();
    game::GameManager::Instance->SecondChanceReward();
    // The waits of 1.9 s and then 0.2 s close in on the 2 s mark from both sides.
    Seconds(1.9);
    EXPECT_FALSE(Shown(kHeadStartOffer));
    Seconds(0.2);
    EXPECT_TRUE(Shown(kHeadStartOffer)) << "2 s after the continue";
    EXPECT_TRUE(Shown(kScoreBoosterOffer));
}

TEST_F(BoostersTest, AHeadStartFromStockFliesTheRunnerForTwentySeconds) {
    SetPref("HeadStartNum", 3);
    SetPref("HeadStartTakeNum", 4);
    Tap();
    Frames(1);
    ASSERT_TRUE(Click("HeadStart.HeadStartGo"));
    EXPECT_EQ(Pref("HeadStartNum"), 2);
    EXPECT_EQ(Pref("HeadStartTakeNum"), 5);
    EXPECT_FALSE(Shown(kHeadStartOffer)) << "used: the offer goes at once";
    game::PlayerControllerV2* runner = Runner();
    EXPECT_TRUE(runner->onGlider);
    // The two waits add up to 20.1 s, with checks at 19.8 and 20.1, so the flight has to end
    // within that short span.
    Seconds(19.8);
    EXPECT_TRUE(runner->onGlider);
    EXPECT_NEAR(runner->transform().position().y, 6.5f, 0.2f);
    Seconds(0.3);
    EXPECT_FALSE(runner->onGlider);
    EXPECT_EQ(State(), GameState::Gameplay);
}

// Both boosters' buy panels, the same way: an empty stock opens the panel, which holds the run;
// buying takes exactly the price and uses the booster at once; one coin short cannot buy; closing
// charges nothing; each way out resumes through the countdown.
struct PanelCase {
    const char* name;
    const char* go;     // the offer's binding
    const char* panel;  // the buy panel's path
    const char* buy;
    const char* close;
    // Looked up among the button's bindings but not clicked, so the table tests that the ad button
    // is wired, not the ad.
    const char* ad;
    const char* stockKey;
    // Counts uses, where stockKey counts what is left. Buying puts this at 1 while the stock ends
    // at 0, because the bought booster is used straight away.
    const char* takeKey;
    int price;
};
const PanelCase kPanels[] = {
    {"head start", "HeadStart.HeadStartGo", "Canvas/HeadStartBuyPanel", "HeadStart.BuyHeadStart",
     "HeadStart.CloseHeadStartBuyPanel", "ButtonManager.ShowFreeHeadStartRewardedAd", "HeadStartNum",
     "HeadStartTakeNum", 500},
    {"score booster", "ScoreBoster.ScoreBost", "Canvas/ScoreBoosterBuyPanel", "ScoreBoster.BuyScoreBooster",
     "ScoreBoster.CloseScoreBoosterBuyPanel", "ButtonManager.ShowFreeScoreBoosterRewardedAd",
     "ScoreBoosterNum", "ScoreBoosterTakeNum", 300},
};

TEST_F(BoostersTest, AnEmptyStockOpensABuyPanelThatHoldsTheRun) {
    for (const PanelCase& c : kPanels) {
        // The value serves both as an amount and as a flag. For the head start the purse holds 500
        // and then 499, so the second pass tests the exact limit.
        for (int shortBy : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (shortBy ? ", one coin short" : ", enough coins"));
            // This static flag may still be true from an earlier pass. Clearing it means that the
            // true expected at the end comes from this run.
            game::Score::stopWatchActive = false;
            SetPref("InGameCurrency", c.price - shortBy);
            // A new load gives the pass a fresh run, with the purse already set before the scene
            // comes up.
            engine.LoadSceneNow(scene);
            Frames(1);
            Tap();
            Seconds(0.5);
            ASSERT_TRUE(Click(c.go));
            ASSERT_TRUE(Shown(c.panel));
            Frames(1);
            EXPECT_EQ(State(), GameState::Paused);
            EXPECT_FALSE(game::Score::stopWatchActive);
            const int score = game::Score::scoreCount;
            Seconds(1);
            EXPECT_EQ(game::Score::scoreCount, score) << "held while the panel shows";
            EXPECT_EQ(Find(std::string(c.panel) + "/Buy")->GetComponent<eng::Button>()->interactable,
                      !shortBy);

            // The third way out, served by the run's rewarded ads.
            eng::Button* ad = Find(std::string(c.panel) + "/WatchAd")->GetComponent<eng::Button>();
            // The binding is read rather than clicked, because starting an ad here would take the
            // run away from the buy and close paths tested below.
            const auto binds = ad->BindingNames();
            EXPECT_NE(std::find(binds.begin(), binds.end(), c.ad), binds.end());
            if (shortBy) {
                EXPECT_FALSE(Click(c.buy));
                ASSERT_TRUE(Click(c.close));
                EXPECT_EQ(Pref("InGameCurrency"), c.price - 1) << "closing charges nothing";
                EXPECT_EQ(Pref(c.takeKey), 0);
                EXPECT_FALSE(Runner()->onGlider);
                EXPECT_EQ(Multiplier(), 5);
            } else {
                ASSERT_TRUE(Click(c.buy));
                EXPECT_EQ(Pref("InGameCurrency"), 0);
                EXPECT_EQ(Pref(c.stockKey), 0) << "bought and used at once";
                EXPECT_EQ(Pref(c.takeKey), 1);
                // One condition serves both rows of the table: the head start puts the runner on
                // the glider, and the score booster doubles the multiplier from 5 to 10. It does
                // not tell which of the two happened.
                EXPECT_TRUE(Runner()->onGlider || Multiplier() == 10) << "its effect at once";
            }
            EXPECT_FALSE(Shown(c.panel));
            EXPECT_TRUE(Shown("Canvas/TimerPanel")) << "the resume countdown";
            // Leaving the panel starts a countdown, so the state is still not Gameplay at this
            // point, and the stopwatch is checked after the wait.
            ASSERT_TRUE(RunUntil([&] { return State() == GameState::Gameplay; }, 240));
            EXPECT_TRUE(game::Score::stopWatchActive);
            // The stored count outlasts the scene load. Without this the one-coin-short pass would
            // find the 1 left by the purchase where it expects 0.
            SetPref(c.takeKey, 0);
        }
    }
}

TEST_F(BoostersTest, BothBoostersTogetherGiveThirtyASecond) {
    SetPref("ScoreBoosterNum", 1);
    Tap();
    Frames(1);
    ASSERT_TRUE(Click("ScoreBoster.ScoreBost"));
    EXPECT_EQ(Pref("ScoreBoosterNum"), 0);
    EXPECT_EQ(Multiplier(), 10);
    EXPECT_NEAR(ScoreOverASecond(), 10, 1);
    game::PowerUpManager& power = *game::PowerUpManager::Instance;
    // The flag is set before the call, and the power-up then triples the booster's 10 to 30. Had
    // it replaced the booster, the result would not be 30.
    power.scoreMultiplierStatus = true;  // as the pickup does
    power.ScoreMultiplierOn();
    EXPECT_EQ(Multiplier(), 30);
    EXPECT_NEAR(ScoreOverASecond(), 30, 1);
    // Together with the second just measured this makes 5.1 s since the power-up began, by which
    // time its tripling has ended and 30 has gone back to 10.
    Seconds(4.1);
    EXPECT_EQ(Multiplier(), 10) << "the booster's doubling outlasts the power-up";
}

}  // namespace
}  // namespace content
