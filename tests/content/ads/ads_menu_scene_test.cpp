// The real "Menu" scene with the ads network staged by the test: a press before the coin ad has
// loaded does nothing and says nothing; a reload that fails leaves the coin ad dead, with the
// other purposes still served, until the menu is loaded again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/ads/ad_network_link.h"

namespace content {
namespace {

class AdsMenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::ads::AdSettings s;
        s.autoClose = true;
        net = &eng::ads::AdNetwork::Reset(s);
        game::AdNetworkLink::Attach(engine);
        RegisterScenes(engine);
        engine.LoadSceneNow("Menu");
    }
    void TearDown() override { eng::ads::AdNetwork::Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    // Presses a button as its bindings run on a click; false when a player could not reach it.
    bool Press(const std::string& binding) {
        eng::Button* b = engine.ui().FindButton("@" + binding);
        return b && b->Press();
    }
    // Watches the ad now on the screen to its end, and lets a reload complete.
    void WatchToTheEnd() {
        ASSERT_TRUE(net->IsShowing());
        for (int i = 0; i < 600 && net->IsShowing(); ++i) Frames(1);
        ASSERT_FALSE(net->IsShowing());
        Frames(60);
    }
    int Count(const std::string& line) { return engine.log().Count(line); }

    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    eng::ads::AdNetwork* net = nullptr;
};

TEST_F(AdsMenuSceneTest, AFailedReloadLeavesCoinsDeadUntilTheMenuLoadsAgain) {
    Frames(1);
    ASSERT_TRUE(Press("MainMenuUpdated.EnableStorePanel"));
    const std::size_t before = engine.log().entries().size();
    ASSERT_TRUE(Press("ButtonManager.ShowCoinRewardedAd"));
    EXPECT_FALSE(net->IsShowing()) << "not loaded yet";
    ASSERT_EQ(engine.log().entries().size(), before + 1);
    EXPECT_EQ(engine.log().entries().back().text, "InternetIsOkay") << "the show itself says nothing";

    Frames(60);
    ASSERT_EQ(Count("Coin is loaded"), 1);
    net->QueueLoadOutcome(eng::ads::LoadOutcome::NoFill);  // the reload after this watch
    ASSERT_TRUE(Press("ButtonManager.ShowCoinRewardedAd"));
    WatchToTheEnd();
    EXPECT_EQ(Count("Rewarded the user with a coin."), 1);
    ASSERT_TRUE(Press("RewardManager.AddRewardedCoins"));
    EXPECT_EQ(engine.prefs().GetInt("InGameCurrency", 0), 200);

    ASSERT_TRUE(Press("ButtonManager.ShowCoinRewardedAd"));
    Frames(400);
    EXPECT_FALSE(net->IsShowing()) << "dead: no ad, no retry";
    EXPECT_EQ(Count("Rewarded the user with a coin."), 1);
    ASSERT_TRUE(Press("ButtonManager.ShowPlayAgainCoinRewardedAd"));
    WatchToTheEnd();
    EXPECT_EQ(Count("Rewarded the user with a PlayAgainCoin."), 1) << "the other purposes still work";

    engine.LoadScene("Menu");
    Frames(60);
    EXPECT_EQ(Count("Coin is loaded"), 2);
    ASSERT_TRUE(Press("MainMenuUpdated.EnableStorePanel"));
    ASSERT_TRUE(Press("ButtonManager.ShowCoinRewardedAd"));
    WatchToTheEnd();
    EXPECT_EQ(Count("Rewarded the user with a coin."), 2);
}

}  // namespace
}  // namespace content
