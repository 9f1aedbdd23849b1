// Showing ads: the overlay countdown, reward and close order, refused shows, destroy.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads_support.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"

namespace eng::ads {
namespace {

using testing::LoadInterstitialNow;
using testing::LoadRewardedNow;
using testing::RecordEvents;
using Lines = std::vector<std::string>;

// Each test begins with Start, which replaces the shared network, so the clock, the screen and the
// settings don't leak from one test to the next. The literals in the expected lines come from the
// settings below: "paid 1234 EUR" from paidValue and currencyCode, "reward coins 10" from the two
// reward fields.
class AdsShowTest : public ::testing::Test {
protected:
    AdNetwork& Start(bool autoClose) {
        AdSettings settings;
        settings.adLength = 5;
        settings.autoClose = autoClose;
        settings.rewardType = "coins";
        settings.rewardAmount = 10;
        settings.paidValue = 1234;
        settings.currencyCode = "EUR";
        return AdNetwork::Reset(settings);
    }
    // Puts a network with default settings in place, so the five-second ads and the auto-close
    // choice end with the test.
    void TearDown() override { AdNetwork::Reset(); }
};

TEST_F(AdsShowTest, RewardedAdCountsDownRewardsThenClosesOnPress) {
    AdNetwork& net = Start(false);
    Lines lines;
    auto ad = LoadRewardedNow(net);
    ASSERT_TRUE(ad);
    RecordEvents(*ad, lines);
    // AdvanceTo takes a point in time, not a step, so the times below are all reckoned from this
    // one.
    const double shownAt = net.Now();

    ad->Show(
        [&lines](Reward r) { lines.push_back("reward " + r.type + " " + std::to_string(int(r.amount))); });
    // Show changes the overlay at once but only queues the events: the view already reads a full 5
    // seconds while the journal is still empty.
    EXPECT_FALSE(ad->CanShowAd()) << "an ad can be shown once";
    AdOverlay view = net.Overlay();
    EXPECT_TRUE(view.showing);
    EXPECT_EQ(view.format, AdFormat::Rewarded);
    EXPECT_FALSE(view.title.empty());
    EXPECT_EQ(view.countdownSeconds, 5);
    EXPECT_FALSE(view.closeAvailable);
    EXPECT_TRUE(lines.empty()) << "events wait for the engine's next AdvanceTo";

    // Advancing to the present moves no time; it only hands out what is queued.
    net.AdvanceTo(shownAt);
    EXPECT_EQ(lines, (Lines{"opened", "impression", "paid 1234 EUR"}));

    // 5 - 4.2 leaves 0.8 seconds. The overlay gives whole seconds and must still read 1 here,
    // since 0 goes with an available close control.
    net.AdvanceTo(shownAt + 4.2);
    EXPECT_NEAR(net.SecondsLeft(), 0.8, 1e-9);
    EXPECT_EQ(net.Overlay().countdownSeconds, 1);
    EXPECT_FALSE(net.PressClose()) << "no close control before the countdown ends";
    EXPECT_EQ(lines.size(), 3u);

    net.AdvanceTo(shownAt + 5);
    EXPECT_EQ(lines.back(), "reward coins 10");
    EXPECT_TRUE(net.IsShowing()) << "without auto-close the player closes the ad";
    EXPECT_TRUE(net.IsCloseAvailable());
    EXPECT_EQ(net.Overlay().countdownSeconds, 0);

    // However long the ad stays up after its reward, it remains showing and can still be clicked;
    // a click alone does not close it.
    net.AdvanceTo(shownAt + 60);
    EXPECT_TRUE(net.IsShowing());
    EXPECT_TRUE(net.PressAd());
    EXPECT_TRUE(net.PressClose());
    EXPECT_FALSE(net.IsShowing());
    // With nothing on the screen there is nothing to close, so a second press is refused and adds
    // no second "closed".
    EXPECT_FALSE(net.PressClose());
    net.AdvanceTo(shownAt + 60);
    EXPECT_EQ(lines,
              (Lines{"opened", "impression", "paid 1234 EUR", "reward coins 10", "clicked", "closed"}));
}

TEST_F(AdsShowTest, AutoCloseClosesRightAfterTheReward) {
    AdNetwork& net = Start(true);
    Lines lines;
    // Both ads are loaded before either is shown, because loading moves the network's time on and
    // would eat into a running countdown. They write into the same list, hence the clear between
    // the two shows.
    auto rewarded = LoadRewardedNow(net);
    auto interstitial = LoadInterstitialNow(net);
    ASSERT_TRUE(rewarded && interstitial);
    RecordEvents(*rewarded, lines);
    RecordEvents(*interstitial, lines);

    rewarded->Show([&lines](Reward) { lines.push_back("reward"); });
    net.AdvanceTo(net.Now() + 4.9);
    EXPECT_TRUE(net.IsShowing());
    // 4.9 + 0.1 completes the 5 seconds. The reward and the close both arrive within this one
    // advance, in that order.
    net.AdvanceTo(net.Now() + 0.1);
    EXPECT_FALSE(net.IsShowing());
    EXPECT_EQ(lines, (Lines{"opened", "impression", "paid 1234 EUR", "reward", "closed"}));

    lines.clear();
    interstitial->Show();
    EXPECT_EQ(net.Overlay().format, AdFormat::Interstitial);
    net.AdvanceTo(net.Now() + 5);
    EXPECT_FALSE(net.IsShowing());
    EXPECT_EQ(lines, (Lines{"opened", "impression", "paid 1234 EUR", "closed"})) << "no reward";
}

TEST_F(AdsShowTest, RefusedShowsRaiseFullScreenFailed) {
    AdNetwork& net = Start(true);
    Lines lines;
    auto first = LoadRewardedNow(net);
    auto second = LoadRewardedNow(net);
    ASSERT_TRUE(first && second);

    // Not loaded yet: the handle Load returns cannot be shown.
    auto pending = RewardedAd::Load("unit", AdRequest{}, nullptr);
    RecordEvents(*pending, lines);
    // Nothing else is on the screen at this point, so the refusal can only be about the ad itself.
    // It is queued like other events and needs the advance below to be delivered.
    pending->Show(nullptr);
    net.AdvanceTo(net.Now());
    EXPECT_EQ(lines, Lines{"failed " + std::to_string(int(ShowErrorCode::AdNotReady))});

    // Another ad already on the screen.
    lines.clear();
    // Only the second ad is recorded. The first one's opening events stay out of the list, which
    // leaves the refusal as its single line.
    RecordEvents(*second, lines);
    first->Show([](Reward) {});
    second->Show([&lines](Reward) { lines.push_back("reward"); });
    net.AdvanceTo(net.Now());
    EXPECT_EQ(lines, Lines{"failed " + std::to_string(int(ShowErrorCode::AdAlreadyShowing))});
    EXPECT_TRUE(second->CanShowAd()) << "a refused show does not spend the ad";

    // Shown once already.
    net.AdvanceTo(net.Now() + 5);
    // The advance above ended the first ad by auto-close, so this show is accepted and the one
    // below ends it too. The screen has to be free before the third attempt, or the code would be
    // AdAlreadyShowing instead of AdReused.
    second->Show([](Reward) {});
    net.AdvanceTo(net.Now() + 5);
    lines.clear();
    int rewards = 0;
    second->Show([&rewards](Reward) { ++rewards; });
    // Twice the ad's length: had the reused ad started after all, its reward would have been
    // counted by now.
    net.AdvanceTo(net.Now() + 10);
    EXPECT_EQ(lines, Lines{"failed " + std::to_string(int(ShowErrorCode::AdReused))});
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(net.IsShowing());
    pending->Destroy();
}

TEST_F(AdsShowTest, DestroyedAdsDeliverNothing) {
    AdNetwork& net = Start(true);

    // Before its load completes.
    int completions = 0;
    auto loading = RewardedAd::Load("unit", AdRequest{}, [&](auto, auto) { ++completions; });
    loading->Destroy();
    // Ten seconds is far beyond the load latency, so a completion that was still pending would
    // have run.
    net.AdvanceTo(net.Now() + 10);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(loading->CanShowAd());
    EXPECT_FALSE(loading->GetResponseInfo());
    Lines lines;
    RecordEvents(*loading, lines);
    // The handlers were attached after Destroy and the show is refused without even a "failed"
    // line, unlike the refusals of ads that still exist for the network. The second Destroy checks
    // that repeating it does no harm.
    loading->Show([&lines](Reward) { lines.push_back("reward"); });
    loading->Destroy();
    net.AdvanceTo(net.Now() + 10);
    EXPECT_TRUE(lines.empty());

    // While it is on the screen: the overlay goes, no reward and no close.
    auto shown = LoadRewardedNow(net);
    ASSERT_TRUE(shown);
    RecordEvents(*shown, lines);
    shown->Show([&lines](Reward) { lines.push_back("reward"); });
    // One second in, the opening events have been delivered and four seconds of countdown remain.
    net.AdvanceTo(net.Now() + 1);
    shown->Destroy();
    // The overlay is gone as soon as Destroy returns, with no advance needed.
    EXPECT_FALSE(net.IsShowing());
    net.AdvanceTo(net.Now() + 10);
    EXPECT_EQ(lines, (Lines{"opened", "impression", "paid 1234 EUR"}));
}

// The game's controllers reload from the closed handler: destroy the ad whose event is running,
// then load the next one, all on the network thread.
TEST_F(AdsShowTest, ClosedHandlerMayDestroyItsAdAndLoadAnother) {
    AdNetwork& net = Start(true);
    std::shared_ptr<InterstitialAd> held = LoadInterstitialNow(net);
    ASSERT_TRUE(held);
    int loaded = 0;
    // Runs inside the closed event of the very ad it destroys, and drops the test's own pointer to
    // it, so the network has to cope with the ad going away in mid-event. The load's completion
    // refers to the test's locals and must run before the test ends.
    std::function<void()> reload = [&] {
        held->Destroy();
        held.reset();
        InterstitialAd::Load("unit-next", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, auto) {
            ++loaded;
            held = ad;
        });
    };
    held->OnAdFullScreenContentClosed(reload);
    held->Show();
    net.AdvanceTo(net.Now() + 5);
    // The load begun in the handler is not completed by the same advance, so the pointer is still
    // empty; the next half second covers the latency.
    EXPECT_FALSE(held);
    net.AdvanceTo(net.Now() + 0.5);
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->CanShowAd());
}

// The renderer reads the overlay from its own thread while the engine advances time.
TEST_F(AdsShowTest, OverlayCanBeReadFromAnotherThread) {
    AdNetwork& net = Start(true);
    auto ad = LoadRewardedNow(net);
    ASSERT_TRUE(ad);
    std::atomic<bool> done{false};
    // Started only after the ASSERT above: a failed ASSERT returns from the test, and leaving with
    // a thread not yet joined would terminate the program. The initial 100 lies above the first
    // countdown of 5, so the first view passes.
    std::thread renderer([&] {
        int lastCountdown = 100;
        while (!done) {
            AdOverlay view = net.Overlay();
            if (!view.showing) continue;
            EXPECT_LE(view.countdownSeconds, lastCountdown) << "the countdown only goes down";
            lastCountdown = view.countdownSeconds;
        }
    });
    ad->Show([](Reward) {});
    const double start = net.Now();
    // 400 frames at 60 per second are about 6.7 seconds, more than the ad's 5, so the loop
    // normally ends by the ad closing; the bound keeps it from running forever.
    for (int frame = 1; frame <= 400 && net.IsShowing(); ++frame) {
        net.AdvanceTo(start + frame / 60.0);
        std::this_thread::yield();
    }
    // Has to come before join, as the renderer loops until it sees the flag.
    done = true;
    renderer.join();
    EXPECT_FALSE(net.IsShowing());
}

TEST_F(AdsShowTest, AdsOfAReplacedNetworkAreInert) {
    AdNetwork& old = Start(false);
    auto ad = LoadRewardedNow(old);
    ASSERT_TRUE(ad);
    // The ad outlives the network it was loaded from. From here on `old` is not used again, and
    // calls on the ad must reach neither network's screen.
    AdNetwork& fresh = AdNetwork::Reset();
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show([](Reward) {});
    ad->Destroy();
    EXPECT_FALSE(fresh.IsShowing());
}

TEST_F(AdsShowTest, VerificationOptionsStayWithTheAd) {
    AdNetwork& net = Start(false);
    auto ad = LoadRewardedNow(net);
    ASSERT_TRUE(ad);
    ad->SetServerSideVerificationOptions({"", "coins"});
    EXPECT_EQ(ad->GetServerSideVerificationOptions().customData, "coins");
}

}  // namespace
}  // namespace eng::ads
