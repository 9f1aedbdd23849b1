// The rewarded continue after a crash, against the simulated network: not ready, the watched ad's
// log lines in order with the continue granted on the main thread, and the failure lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "game/ads/interstitial_in_main_game.h"
#include "game/ads/rewarded_ad_in_main_game.h"
#include "game/audio/audio_manager.h"
#include "game/run/game_manager.h"
#include "game/run/game_state_manager.h"
#include "game/run/timer.h"
#include "game/run/timer_of_continue_menu.h"
#include "game_ads_support.h"

namespace game {
namespace {

using Texts = std::vector<std::string>;
using testing::Tagged;

// Gives each test a fresh ads setting, a run with its continue offer switched off, and a
// rewarded-ad controller. The controller starts its first load with the scene, so tests wait on
// Ready before they show an ad.
class AdsRewardedContinueTest : public testing::AdsEngineTest {
protected:
    void SetUp() override {
        AdsEngineTest::SetUp();
        // The state manager is a process-wide instance and would carry the last test's state into
        // this one.
        GameStateManager::ResetToProcessStart();
        engine.BeginBuild();
        eng::GameObject& flow = eng::GameObject::Create("GameManager");
        gm = &flow.AddComponent<GameManager>();
        timer = &flow.AddComponent<Timer>();
        offer = &eng::GameObject::Create("ContinueMenu");
        offer->SetActive(false);
        gm->continueMenu = offer;
        ad = &eng::GameObject::Create("Ads").AddComponent<RewardedAdInMainGame>();
        engine.EndBuild();
    }
    // False if the ad is not loaded and showable within RunUntil's limit; with a load latency of
    // 0.5 s it takes about 30 frames.
    bool Ready() {
        return RunUntil([&] { return ad->_rewardedAd && ad->_rewardedAd->CanShowAd(); });
    }

    GameManager* gm = nullptr;
    Timer* timer = nullptr;
    eng::GameObject* offer = nullptr;
    RewardedAdInMainGame* ad = nullptr;
};

TEST_F(AdsRewardedContinueTest, APressBeforeTheLoadHasCompletedIsNotReady) {
    // One frame starts the load, but 1/60 s is far short of the 0.5 s latency.
    engine.Frame(1.0 / 60);
    ad->ShowAd();
    EXPECT_EQ(Tagged(engine.log()), (Texts{"I: Loading rewarded ad.", "E: Rewarded ad is not ready yet."}));
    EXPECT_FALSE(net->IsShowing());
}

TEST_F(AdsRewardedContinueTest, AWatchedAdContinuesTheRunThenReplacesItself) {
    ASSERT_TRUE(Ready());
    gm->GameOver();
    // Set after GameOver, so a price changed by the continue would show in the check further down.
    gm->playAgainPrice = 4;
    ASSERT_TRUE(offer->activeSelf());
    auto spent = ad->_rewardedAd;
    const std::size_t from = LogSize();

    ad->ShowAd();
    ASSERT_TRUE(net->IsShowing());
    // 150 frames are 2.5 s, halfway through the ad.
    Frames(150);  // the ad lasts 5 s; the game stands still behind it
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_FALSE(timer->timerActive);
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    // One more frame lets the work queued by the close run before the log is read.
    engine.Frame(1.0 / 60);

    EXPECT_EQ(Tagged(engine.log(), from), (Texts{
                                              "I: Showing rewarded ad.",
                                              "I: Rewarded ad full screen content opened.",
                                              "I: Rewarded ad recorded an impression.",
                                              "I: Rewarded ad paid 10000 USD.",
                                              "I: Rewarded ad granted a reward: 10 coins",
                                              "I: Rewarded ad full screen content closed.",
                                              "I: Destroying rewarded ad.",
                                              "I: Loading rewarded ad.",
                                          }));
    EXPECT_FALSE(offer->activeSelf()) << "the reward closes the offer";
    EXPECT_TRUE(timer->timerActive) << "and starts the resume countdown";
    EXPECT_EQ(gm->playAgainPrice, 4) << "a watched continue costs nothing and leaves the price";
    // The countdown runs with the game still paused; play resumes when the timer stops, checked at
    // the end.
    EXPECT_EQ(GameStateManager::Instance().CurrentGameState, GameState::Paused);

    ASSERT_TRUE(Ready());
    EXPECT_NE(ad->_rewardedAd, spent);
    ASSERT_TRUE(RunUntil([&] { return !timer->timerActive; }));
    EXPECT_EQ(GameStateManager::Instance().CurrentGameState, GameState::Gameplay);
}

TEST_F(AdsRewardedContinueTest, LoadFailuresAreLogLinesAndAnAdThatCameWithAnErrorIsNotKept) {
    struct Case {
        eng::ads::LoadOutcome outcome;
        std::string line;
    };
    const Case cases[] = {
        {eng::ads::LoadOutcome::AdAndError,
         "E: Rewarded ad failed to load an ad with error : { \"Code\": 0, \"Message\": \"Internal error.\", "
         "\"Domain\": \"eng.ads\" }"},
        {eng::ads::LoadOutcome::Nothing,
         "E: Unexpected error: Rewarded load event fired with null ad and null error."},
    };
    // A second is past the 0.5 s latency, so the scene's own load is over and the queued outcomes
    // go to the loads below.
    Frames(60);
    for (const Case& c : cases) {
        net->QueueLoadOutcome(c.outcome);
        const std::size_t from = LogSize();
        ad->LoadAd();
        Frames(60);
        EXPECT_EQ(Tagged(engine.log(), from).back(), c.line);
        // The first LoadAd also gave up the good ad from the scene's load, so nothing is left to
        // show after either failure.
        EXPECT_FALSE(ad->_rewardedAd) << c.line;
    }
}

TEST_F(AdsRewardedContinueTest, AShowTheNetworkRefusesLogsTheFailureAndKeepsTheAd) {
    auto& interstitial = eng::GameObject::Create("Interstitial").AddComponent<InterstitialInMainGame>();
    ASSERT_TRUE(Ready());
    // Both ads have to be loaded, or the show below would end as not ready instead of being
    // refused.
    ASSERT_TRUE(RunUntil([&] { return interstitial._interstitialAd != nullptr; }));
    interstitial.ShowAd();
    ad->ShowAd();  // meets the interstitial on the screen
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(
        engine.log().Count("Rewarded ad failed to open full screen content with error : { \"Code\": 3, "
                           "\"Message\": \"Another ad is already showing.\", \"Domain\": \"eng.ads\" }"),
        1);
    EXPECT_TRUE(ad->_rewardedAd) << "a failed show does not reload";
    // The one line is from the scene's first load.
    EXPECT_EQ(engine.log().Count("Loading rewarded ad."), 1);
}

// The offer's clock stands still from the press that shows the continue ad; an ad that cannot
// open lets it go on, and a reward that comes after the run has ended resumes nothing.
TEST_F(AdsRewardedContinueTest, TheContinueAdHoldsTheOffersClockAndAFailedOneLetsItGoOn) {
    // Added to the offer while it is off; GameOver then shows the offer and the clock with it.
    auto& clock = offer->AddComponent<TimerOfContinueMenu>();
    auto& interstitial = eng::GameObject::Create("Interstitial").AddComponent<InterstitialInMainGame>();
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(RunUntil([&] { return interstitial._interstitialAd != nullptr; }));
    gm->GameOver();
    interstitial.ShowAd();
    ad->ShowAd();  // refused: another ad is on the screen
    EXPECT_TRUE(clock.held()) << "held from the press";
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(clock.held()) << "the ad never opened: the offer's countdown goes on";

    // The refused show kept its ad, so this press needs no new load.
    ad->ShowAd();
    EXPECT_TRUE(clock.held());
    // Ends the run under the open ad. The reward still arrives and is logged, but finds no run to
    // continue, so the offer and the timer stay as they were.
    EXPECT_TRUE(gm->EndRun()) << "the run ends while the ad shows (End run)";
    EXPECT_FALSE(gm->EndRun()) << "once";
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.log().Count("Rewarded ad granted a reward: 10 coins"), 1);
    EXPECT_TRUE(offer->activeSelf()) << "the reward resumes nothing";
    EXPECT_FALSE(timer->timerActive);
}

// An ad the player closes himself: its reward continues the run the moment it comes, the ad
// still on the screen; the countdown's first beep waits for the close, or it would go unheard.
TEST_F(AdsRewardedContinueTest, AContinueEarnedBehindTheAdBeepsOnceTheAdCloses) {
    auto s = Settings();
    // Keeps the ad up until PressClose, so the time between reward and close can be looked at.
    s.autoClose = false;
    net->SetSettings(s);
    engine.BeginBuild();
    auto& sounds = eng::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    auto countdown = std::make_shared<eng::AudioClip>();
    countdown->name = "Countdown";
    countdown->samples.assign(441, 0.25f);
    // Filled before EndBuild, so the manager has the sound when it comes up and makes its sources.
    sounds.sounds.push_back({"Countdown", countdown, 1.0f, 1.0f, false, nullptr, nullptr});
    engine.EndBuild();
    ASSERT_TRUE(Ready());
    gm->GameOver();
    // Counts the starts recorded so far, not what is sounding at the moment.
    auto beeps = [&] {
        int n = 0;
        for (const auto& started : engine.audio().started()) n += started.name == "Countdown";
        return n;
    };
    ad->ShowAd();
    ASSERT_TRUE(RunUntil([&] { return net->IsCloseAvailable(); }));
    // The reward is due by the time the close button is available; these frames let the grant
    // reach the main thread.
    Frames(5);
    EXPECT_EQ(engine.log().Count("Rewarded ad granted a reward: 10 coins"), 1) << "earned under the ad";
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_TRUE(timer->timerActive);
    EXPECT_EQ(beeps(), 0) << "behind the ad";
    ASSERT_TRUE(net->PressClose());
    // Two frames for the close to reach the game and the held beep to start.
    Frames(2);
    EXPECT_EQ(beeps(), 1);
}

}  // namespace
}  // namespace game
