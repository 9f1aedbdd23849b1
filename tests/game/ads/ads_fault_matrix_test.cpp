// The reward ad managers under a network that misbehaves and a player who presses too much: no
// fill, every load failing, a 30-second load, a zero-length ad, a button pressed twice, an ad the
// player must close himself. Whatever happens, a reward is granted at most once per watched ad,
// nothing is left on the screen and the game runs on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/button_manager.h"
#include "game/ads/reward_ad_manager.h"
#include "game/ads/reward_manager.h"
#include "game_ads_support.h"

namespace game {
namespace {

using eng::PlayerPrefs;

// All three ad components sit on one object, so destroying the object behind menu removes them
// together and a test can build a fresh scene for its next case.
class AdsFaultMatrixTest : public testing::AdsEngineTest {
protected:
    // The settings go in before the build because the managers load their ads as the scene starts;
    // set later, they would miss those first loads. The panel is switched off and handed to the
    // reward manager before EndBuild, so no component starts without it.
    void Build(const eng::ads::AdSettings& settings) {
        net->SetSettings(settings);
        engine.BeginBuild();
        eng::GameObject& ads = eng::GameObject::Create("RewardAdManager");
        menu = &ads.AddComponent<RewardAdManager>();
        rewards = &ads.AddComponent<RewardManager>();
        panel = &eng::GameObject::Create("RewardPanelOfGems");
        panel->SetActive(false);
        rewards->rewardPanelOfGems = panel;
        buttons = &ads.AddComponent<ButtonManager>();
        engine.EndBuild();
    }
    // The game is not held: an ad is not on the screen and game time moves.
    void ExpectRunning() {
        // Steps the game by one frame itself and compares the time before and after, so a caller
        // that counts frames must allow for the extra one.
        EXPECT_FALSE(net->IsShowing());
        const double before = engine.time();
        engine.Frame(1.0 / 60);
        EXPECT_GT(engine.time(), before);
    }
    int Loads() { return static_cast<int>(net->LoadHistory().size()); }

    RewardAdManager* menu = nullptr;
    RewardManager* rewards = nullptr;
    ButtonManager* buttons = nullptr;
    eng::GameObject* panel = nullptr;
};

TEST_F(AdsFaultMatrixTest, LoadsThatNeverBringAnAdLeavePressesSilentAndNothingGranted) {
    struct Case {
        const char* name;
        double fill, error;
        std::string line;
    };
    const std::string failed = "Rewarded ad failed to load an ad with error: ";
    // The second case keeps the fill rate at 1, so its failures come from the error rate alone and
    // carry code 0 instead of the no-fill code 3.
    const Case cases[] = {
        {"fill 0", 0, 0, failed + "{ \"Code\": 3, \"Message\": \"No fill.\", \"Domain\": \"eng.ads\" }"},
        {"error 1", 1, 1,
         failed + "{ \"Code\": 0, \"Message\": \"Internal error.\", \"Domain\": \"eng.ads\" }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Settings();
        s.fillRate = c.fill;
        s.errorRate = c.error;
        Build(s);
        Frames(60);
        // One failure line for each of the menu manager's four slots: coin, play-again coin, score
        // booster and head start. A fifth line would mean a retry.
        EXPECT_EQ(engine.log().Count(c.line), 4);
        // Taken after the four failures, so whatever is logged from here on comes from the presses
        // or a late retry.
        const std::size_t from = LogSize();
        buttons->ShowCoinRewardedAd();
        buttons->ShowCoinRewardedAd();
        buttons->ShowHeadStartRewardedAd();
        // 400 frames are more than six seconds, enough for a delayed retry to show up in the log.
        Frames(400);
        EXPECT_EQ(LogSize(), from) << "no show, no retry, no line";
        EXPECT_EQ(rewards->coinRewardsOwed(), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("HeadStartNum"), 0);
        ExpectRunning();
        // The next case counts four failures from zero, so the old managers must be gone and the
        // log empty before it builds its own scene. The frame in between lets the destruction take
        // effect.
        eng::Destroy(menu->gameObject());
        engine.Frame(1.0 / 60);
        engine.log().Clear();
    }
}

TEST_F(AdsFaultMatrixTest, ASlowLoadIsSilentUntilItArrivesThenServesOnce) {
    auto s = Settings();
    s.loadLatency = 30;
    Build(s);
    // 29 of the 30 seconds of latency, so the press below meets a slot that is still empty.
    Frames(60 * 29);
    buttons->ShowCoinRewardedAd();
    EXPECT_FALSE(net->IsShowing());
    EXPECT_FALSE(engine.log().Contains("Coin is loaded"));
    // Brings the total to 31 seconds, one past the arrival.
    Frames(60 * 2);
    ASSERT_TRUE(engine.log().Contains("Coin is loaded"));
    buttons->ShowCoinRewardedAd();
    ASSERT_TRUE(net->IsShowing());
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    // The reward is handled after the game resumes, so a few frames must pass between the close
    // and the check of what is owed.
    Frames(10);
    EXPECT_EQ(rewards->coinRewardsOwed(), 1);
    ExpectRunning();
    Frames(60 * 31);
    EXPECT_EQ(engine.log().Count("Coin is loaded"), 2) << "the reload takes its 30 s too";
}

TEST_F(AdsFaultMatrixTest, PressesWhileAnAdShowsOrOfAZeroLengthAdGrantOnce) {
    // The five-second ad takes the presses while it covers the screen; the zero-length one tests
    // an ad that can end as soon as it starts.
    for (double length : {5.0, 0.0}) {
        SCOPED_TRACE(length);
        auto s = Settings();
        s.adLength = length;
        Build(s);
        Frames(60);
        buttons->ShowHeadStartRewardedAd();
        buttons->ShowHeadStartRewardedAd();  // the same press again, in the same frame
        // Holds for the zero-length ad too, because no frame has run since the press that opened
        // it.
        ASSERT_TRUE(net->IsShowing());
        // 20 frames are a third of a second, well inside the five-second ad. The zero-length ad
        // can be over before the loop ends, and the remaining presses then meet a slot that waits
        // for its reload.
        for (int f = 0; f < 20; ++f) {
            buttons->ShowHeadStartRewardedAd();  // and again while it shows
            engine.Frame(1.0 / 60);
        }
        ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
        Frames(60);
        EXPECT_EQ(PlayerPrefs::GetInt("HeadStartNum"), 1);
        EXPECT_EQ(engine.log().Count("Rewarded the user with a HeadStart."), 1);
        EXPECT_EQ(engine.log().Count("Ad is closed"), 1);
        // One load at the start of the scene and one after the close; a second show would have
        // added a third.
        EXPECT_EQ(engine.log().Count("HeadStart is loaded"), 2);
        ExpectRunning();
        // The saved number outlives the scene. Without this reset the second length would start
        // from 1 and end at 2.
        PlayerPrefs::SetInt("HeadStartNum", 0);
        eng::Destroy(menu->gameObject());
        engine.Frame(1.0 / 60);
        engine.log().Clear();
    }
}

TEST_F(AdsFaultMatrixTest, AnAdThePlayerClosesHimselfPaysOnceAndReloadsAtTheClose) {
    auto s = Settings();
    s.autoClose = false;
    Build(s);
    Frames(60);
    buttons->ShowCoinRewardedAd();
    Frames(60);
    EXPECT_FALSE(net->PressClose()) << "the close control comes with the end of the countdown";
    ASSERT_TRUE(RunUntil([&] { return net->IsCloseAvailable(); }));
    Frames(120);  // the player waits behind the ad: the game stays suspended
    EXPECT_TRUE(net->IsShowing());
    // The game is held, but the reward is kept the moment it is earned: a game closed now
    // loses nothing (the menu pays it at the next start).
    EXPECT_EQ(rewards->coinRewardsOwed(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinAdRewardsOwed"), 1);
    EXPECT_TRUE(panel->activeSelf()) << "its popup waits under the ad";
    const int loads = Loads();
    EXPECT_TRUE(net->PressClose());
    EXPECT_FALSE(net->PressClose());
    Frames(60);
    EXPECT_EQ(engine.log().Count("Ad is closed"), 1);
    EXPECT_EQ(Loads(), loads + 1);
    std::vector<std::string> order;
    for (auto& e : engine.log().entries())
        if (e.text == "Rewarded the user with a coin." || e.text == "Ad is closed") order.push_back(e.text);
    EXPECT_EQ(order, (std::vector<std::string>{"Rewarded the user with a coin.", "Ad is closed"}));
    EXPECT_EQ(rewards->coinRewardsOwed(), 1);
    ExpectRunning();
}

}  // namespace
}  // namespace game
