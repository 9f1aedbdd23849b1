// The interstitial placements against the simulated network: loading, the chance of a show, the
// events' log lines in order after a close, and the run scene's one-ad rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/ads/interstitial_ad_by_me.h"
#include "game/ads/interstitial_ads.h"
#include "game/ads/interstitial_in_ch_menu.h"
#include "game/ads/interstitial_in_main_game.h"
#include "game_ads_support.h"

namespace game {
namespace {

using Texts = std::vector<std::string>;
using testing::Tagged;

class AdsInterstitialTest : public testing::AdsEngineTest {
protected:
    // Puts the controller on a fresh object; tests that need several controllers in turn destroy
    // that object before making the next.
    template <class T>
    T& Make() {
        return eng::GameObject::Create("Ads").AddComponent<T>();
    }
    // Runs the engine until the controller holds an ad that can be shown, and returns false if
    // that does not come about. Holding an ad is not enough, since a spent one may still be held.
    bool Loaded(InterstitialController& c) {
        return RunUntil([&] { return c._interstitialAd && c._interstitialAd->CanShowAd(); });
    }
    int Count(const std::string& line) { return engine.log().Count(line); }
};

TEST_F(AdsInterstitialTest, LoadsBeforeTheFirstFrameAndLogsTheResponse) {
    auto& ads = Make<InterstitialAds>();
    engine.Frame(1.0 / 60);
    // Lines gives the bare text, while Tagged below puts the level in front, as in "I: ".
    EXPECT_EQ(Lines(), Texts{"Loading interstitial ad."});
    EXPECT_FALSE(ads._interstitialAd) << "nothing is held before the completion";
    ASSERT_TRUE(Loaded(ads));
    Texts lines = Tagged(engine.log());
    // Asserted rather than expected, because lines[1] is read next.
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means
    // "begins with"; the response that follows is not compared whole.
    EXPECT_EQ(lines[1].rfind("I: Interstitial ad loaded with response : {", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("trilane-interstitial-menu"), std::string::npos) << lines[1];
}

TEST_F(AdsInterstitialTest, LoadFailuresAreLogLinesAndHoldNoAd) {
    struct Case {
        eng::ads::LoadOutcome outcome;
        std::string line;
    };
    // The AdAndError outcome must be treated as a failure, with no ad kept, and Nothing must give
    // a line of its own.
    const Case cases[] = {
        {eng::ads::LoadOutcome::NoFill,
         "E: Interstitial ad failed to load an ad with error : { \"Code\": 3, \"Message\": \"No fill.\", "
         "\"Domain\": \"eng.ads\" }"},
        {eng::ads::LoadOutcome::AdAndError,
         "E: Interstitial ad failed to load an ad with error : { \"Code\": 0, \"Message\": \"Internal "
         "error.\", "
         "\"Domain\": \"eng.ads\" }"},
        {eng::ads::LoadOutcome::Nothing,
         "E: Unexpected error: Interstitial load event fired with null ad and null error."},
    };
    for (const Case& c : cases) {
        // The log is compared as a whole list below, so lines from the case before must go first.
        engine.log().Clear();
        // Queued before the controller exists, because the controller starts its load by itself
        // and would otherwise miss this outcome.
        net->QueueLoadOutcome(c.outcome);
        auto& ads = Make<InterstitialInMainGame>();
        Frames(60);
        EXPECT_EQ(Tagged(engine.log()), (Texts{"I: Loading interstitial ad.", c.line}));
        EXPECT_FALSE(ads._interstitialAd) << c.line;
        // Asking for a show after a failed load must only log the refusal.
        ads.ShowAd();
        EXPECT_EQ(Tagged(engine.log()).back(), "E: Interstitial ad is not ready yet.");
        eng::DestroyImmediate(ads.gameObject());
    }
}

// One request in three with InterstitialAds, one in two with InterstitialInChMenu, every time with
// the run scene's: over many requests with a seeded source. A lost draw keeps the ad for later.
TEST_F(AdsInterstitialTest, ChanceOfAShowOverManyRequests) {
    // With no load delay and zero-length ads, hundreds of show and reload rounds stay quick.
    eng::ads::AdSettings quick = Settings();
    quick.loadLatency = 0;
    quick.adLength = 0;
    net->SetSettings(quick);
    // A fixed seed makes the counts repeatable, so the bounds below cannot fail by chance from run
    // to run.
    engine.random().Seed(20240611);

    // Makes the given number of requests and returns how many led to a show. Each round first
    // waits for a ready ad, so a refusal can only be a lost draw and not a missing ad.
    auto measure = [&](InterstitialController& c, int requests) {
        int shown = 0;
        for (int i = 0; i < requests; ++i) {
            EXPECT_TRUE(Loaded(c));
            auto held = c._interstitialAd;
            // The log is not cleared between rounds, so a show is recognised by the count going
            // up.
            const int before = Count("Showing interstitial ad.");
            c.ShowAd();
            if (Count("Showing interstitial ad.") > before) {
                ++shown;
                // The ad must be off the screen before the next round, which then waits for the
                // replacement.
                EXPECT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
            } else {
                EXPECT_EQ(c._interstitialAd, held);
                EXPECT_TRUE(held->CanShowAd()) << "a lost draw keeps the ad ready";
            }
        }
        return shown;
    };
    auto& menu = Make<InterstitialAds>();
    const int menuShows = measure(menu, 900);
    // One in three of 900 is 300, with a standard deviation of about 14, so the bounds lie some
    // four deviations away on either side.
    EXPECT_GT(menuShows, 240);
    EXPECT_LT(menuShows, 360);
    // Only one controller is alive at a time, so the lines counted belong to the one being
    // measured.
    eng::DestroyImmediate(menu.gameObject());

    auto& characters = Make<InterstitialInChMenu>();
    const int characterShows = measure(characters, 600);
    // One in two of 600 is 300 again, here with a deviation of about 12.
    EXPECT_GT(characterShows, 240);
    EXPECT_LT(characterShows, 360);
    eng::DestroyImmediate(characters.gameObject());

    auto& run = Make<InterstitialInMainGame>();
    ASSERT_TRUE(Loaded(run));
    // The earlier measurements have logged this same line hundreds of times, so only the increase
    // counts.
    const int before = Count("Showing interstitial ad.");
    run.ShowAd();
    EXPECT_EQ(Count("Showing interstitial ad."), before + 1);
}

TEST_F(AdsInterstitialTest, NotReadyDrawsNoRandomNumber) {
    auto& ads = Make<InterstitialAds>();
    engine.Frame(1.0 / 60);
    // A copy by value, which stays where it is while the engine's own source may move on. Had
    // ShowAd drawn a number, the two would be a step apart and the next values would differ.
    eng::RandomSource copy = engine.random();
    ads.ShowAd();
    EXPECT_EQ(Tagged(engine.log()).back(), "E: Interstitial ad is not ready yet.");
    EXPECT_EQ(engine.random().NextU32(), copy.NextU32());
}

TEST_F(AdsInterstitialTest, AfterACloseTheEventsAreLoggedInOrderThenTheAdIsReplaced) {
    auto& ads = Make<InterstitialAds>();
    ASSERT_TRUE(Loaded(ads));
    engine.random().Seed(3);
    std::size_t from = 0;
    // Draw until the chance lets it through; the same seed makes this deterministic.
    for (int i = 0; i < 50 && !net->IsShowing(); ++i) {
        // Taken again before each try, so the list compared below starts at the request that won
        // its draw. At one in three, fifty losses in a row have a chance below two in a billion.
        from = LogSize();
        ads.ShowAd();
    }
    ASSERT_TRUE(net->IsShowing());
    // Kept so that the replacement can be told apart from the ad just shown.
    auto spent = ads._interstitialAd;
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Tagged(engine.log(), from), (Texts{
                                              "I: Showing interstitial ad.",
                                              "I: Interstitial ad full screen content opened.",
                                              "I: Interstitial ad recorded an impression.",
                                              "I: Interstitial ad paid 10000 USD.",
                                              "I: Interstitial ad full screen content closed.",
                                              "I: Destroying interstitial ad.",
                                              "I: Loading interstitial ad.",
                                          }));
    EXPECT_FALSE(ads._interstitialAd) << "the spent ad is destroyed before the new one arrives";
    ASSERT_TRUE(Loaded(ads));
    EXPECT_NE(ads._interstitialAd, spent);
}

// The run scene's interstitial always shows a ready ad and then stays spent for the scene.
TEST_F(AdsInterstitialTest, TheRunScenesAdShowsOnceAndIsNotReplaced) {
    auto& run = Make<InterstitialInMainGame>();
    ASSERT_TRUE(Loaded(run));
    run.ShowAd();
    EXPECT_TRUE(net->IsShowing());
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    // A second's worth of frames gives a reload time to begin, so the single loading line below
    // means that none did.
    Frames(60);
    EXPECT_EQ(Tagged(engine.log()).back(), "I: Interstitial ad full screen content closed.");
    EXPECT_EQ(Count("Loading interstitial ad."), 1);
    run.ShowAd();
    EXPECT_EQ(Tagged(engine.log()).back(), "E: Interstitial ad is not ready yet.");
}

// While the ad covers the screen the game gets no callbacks and game time stands still; what the
// network raised meanwhile is handled once the game is back.
TEST_F(AdsInterstitialTest, TheGameIsSuspendedBehindTheAd) {
    auto& run = Make<InterstitialInMainGame>();
    ASSERT_TRUE(Loaded(run));
    run.ShowAd();
    const double gameTime = engine.time();
    // Taken after ShowAd, so its own "Showing" line is left out and exactly the three reports
    // remain.
    const std::size_t from = LogSize();
    Frames(120);  // two of the ad's five seconds
    // An exact comparison: game time must not move at all, not merely slow down.
    EXPECT_EQ(engine.time(), gameTime);
    // The game is held, but the ad's reports are written as they happen, not at its close.
    EXPECT_EQ(LogSize(), from + 3);
    EXPECT_EQ(Count("Interstitial ad full screen content opened."), 1);
    EXPECT_EQ(Count("Interstitial ad recorded an impression."), 1);
    EXPECT_EQ(Count("Interstitial ad paid 10000 USD."), 1);
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    engine.Frame(1.0 / 60);
    EXPECT_GT(engine.time(), gameTime);
    // Still one: reports written during the ad must not be delivered again when the game resumes.
    EXPECT_EQ(Count("Interstitial ad full screen content opened."), 1);
    EXPECT_EQ(Count("Interstitial ad full screen content closed."), 1);
}

TEST_F(AdsInterstitialTest, TheOlderControllerInitialisesAddsItsKeywordAndNeverReloads) {
    auto& byMe = Make<InterstitialAdByMe>();
    ASSERT_TRUE(RunUntil([&] { return byMe.interstitialAd != nullptr; }));
    EXPECT_TRUE(net->IsInitialized());
    auto loads = net->LoadHistory();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].keywords.size(), 1u);
    byMe.ShowAd();
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    // Leaves time for a late event line or a reload; the "Showing" line staying last and the
    // history staying at one load rule out both.
    Frames(60);
    Texts lines = Tagged(engine.log());
    EXPECT_EQ(lines.front(), "I: Loading the interstitial ad.");
    EXPECT_EQ(lines.back(), "I: Showing interstitial ad.") << "no event handlers, no reload";
    EXPECT_EQ(net->LoadHistory().size(), 1u);

    // Another load happens only because the test asks for it, and the queued failure must be in
    // place before that call.
    net->QueueLoadOutcome(eng::ads::LoadOutcome::NoFill);
    byMe.LoadInterstitialAd();
    Frames(60);
    // Matched from the start and by case: this controller writes "interstitial" with a small
    // letter, unlike the others.
    EXPECT_EQ(Tagged(engine.log()).back().rfind("E: interstitial ad failed to load an ad with error : {", 0),
              0u);
}

}  // namespace
}  // namespace game
