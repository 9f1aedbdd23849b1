// The single-reward ad controllers, each in a scene of its own with what its grant needs: its ad
// unit, its one grant per watched ad, the spent ad destroyed before the next loads; and the older
// RewardedAdByMe, which grants nothing and never reloads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/ad_unit_ids.h"
#include "game/ads/coin_rewarded_ad.h"
#include "game/ads/head_start_in_game_rewarded_ad.h"
#include "game/ads/head_start_rewarded_ad.h"
#include "game/ads/older/rewarded_ad_by_me.h"
#include "game/ads/play_again_coin_rewarded_ad.h"
#include "game/ads/reward_manager.h"
#include "game/ads/reward_manager_in_game.h"
#include "game/ads/score_booster_in_game_rewarded_ad.h"
#include "game/ads/score_booster_rewarded_ad.h"
#include "game/boosters/head_start.h"
#include "game/boosters/score_boster.h"
#include "game_ads_support.h"

namespace game {
namespace {

using eng::PlayerPrefs;
using Texts = std::vector<std::string>;
using testing::Tagged;

// The reward panels and stocks a grant can reach, in the scene under test.
struct GrantTargets {
    RewardManager* menu = nullptr;
    RewardManagerInGame* run = nullptr;
    eng::GameObject* coinPanel = nullptr;
    eng::GameObject* playAgainPanel = nullptr;
};

// One row per controller: how to add it, the ad unit it has to load and what its grant leaves
// behind. add returns the shared base, so a single test body can drive them all.
struct Controller {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<SingleRewardAdController&(eng::GameObject&)> add;
    std::string unit;
    // Called once the ad has closed; the exact values of 1 in the rows show a single grant
    // although ShowAd was pressed twice.
    std::function<void(const GrantTargets&, const eng::Log&)> granted;
};
// GoogleTest finds this by argument-dependent lookup and prints the row with it; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Controller& c, std::ostream* os) {
    *os << c.name << " (unit " << c.unit << ")";
}

const Controller kControllers[] = {
    {"CoinRewardedAd",
     [](eng::GameObject& g) -> SingleRewardAdController& { return g.AddComponent<CoinRewardedAd>(); },
     AdUnitIds::menuCoin,
     [](const GrantTargets& t, const eng::Log&) {
         EXPECT_TRUE(t.coinPanel->activeSelf());
         // The grant is recorded as a reward owed, next to its opened panel. The play-again row
         // reads its own counter, so coins sent to the wrong one fail.
         EXPECT_EQ(t.menu->coinRewardsOwed(), 1);
     }},
    {"PlayAgainCoinRewardedAd",
     [](eng::GameObject& g) -> SingleRewardAdController& {
         return g.AddComponent<PlayAgainCoinRewardedAd>();
     },
     AdUnitIds::playAgainCoin,
     [](const GrantTargets& t, const eng::Log&) {
         EXPECT_TRUE(t.playAgainPanel->activeSelf());
         EXPECT_EQ(t.menu->playAgainCoinRewardsOwed(), 1);
     }},
    {"HeadStartRewardedAd",
     [](eng::GameObject& g) -> SingleRewardAdController& { return g.AddComponent<HeadStartRewardedAd>(); },
     AdUnitIds::menuHeadStart,
     [](const GrantTargets&, const eng::Log&) { EXPECT_EQ(PlayerPrefs::GetInt("HeadStartNum"), 1); }},
    {"ScoreBoosterRewardedAd",
     [](eng::GameObject& g) -> SingleRewardAdController& { return g.AddComponent<ScoreBoosterRewardedAd>(); },
     AdUnitIds::menuScoreBooster,
     [](const GrantTargets&, const eng::Log&) { EXPECT_EQ(PlayerPrefs::GetInt("ScoreBoosterNum"), 1); }},
    {"HeadStartInGameRewardedAd",
     [](eng::GameObject& g) -> SingleRewardAdController& {
         // The in-run pair raises HeadStartTakeNum and ScoreBoosterTakeNum, where the menu pair
         // raises HeadStartNum and ScoreBoosterNum; a grant to the wrong stock fails its row.
         return g.AddComponent<HeadStartInGameRewardedAd>();
     },
     AdUnitIds::runHeadStart,
     [](const GrantTargets&, const eng::Log&) { EXPECT_EQ(PlayerPrefs::GetInt("HeadStartTakeNum"), 1); }},
    {"ScoreBoosterInGameRewardedAd",
     [](eng::GameObject& g) -> SingleRewardAdController& {
         return g.AddComponent<ScoreBoosterInGameRewardedAd>();
     },
     AdUnitIds::runScoreBooster,
     [](const GrantTargets&, const eng::Log&) { EXPECT_EQ(PlayerPrefs::GetInt("ScoreBoosterTakeNum"), 1); }},
};

// Puts the targets of all the grants into one scene and adds the row's controller to it, so the
// rows differ just in the controller under test.
class AdsSingleRewardControllerTest : public testing::AdsEngineTest,
                                      public ::testing::WithParamInterface<Controller> {
protected:
    void SetUp() override {
        AdsEngineTest::SetUp();
        engine.BeginBuild();
        eng::GameObject& rewards = eng::GameObject::Create("Rewards");
        targets.menu = &rewards.AddComponent<RewardManager>();
        targets.run = &rewards.AddComponent<RewardManagerInGame>();
        rewards.AddComponent<HeadStart>();
        rewards.AddComponent<ScoreBoster>();
        targets.coinPanel = &eng::GameObject::Create("RewardPanelOfGems");
        targets.playAgainPanel = &eng::GameObject::Create("RewardPanelOfPlayAgainCoins");
        // Both panels start off, so an active one later is proof of the grant.
        targets.coinPanel->SetActive(false);
        targets.playAgainPanel->SetActive(false);
        targets.menu->rewardPanelOfGems = targets.coinPanel;
        targets.menu->rewardPanelOfPlayAgainCoins = targets.playAgainPanel;
        // Added within the same build, so the managers and panels are all wired before the
        // controller runs.
        ad = &GetParam().add(eng::GameObject::Create("Ad"));
        engine.EndBuild();
    }
    GrantTargets targets;
    SingleRewardAdController* ad = nullptr;
};

TEST_P(AdsSingleRewardControllerTest, AWatchedAdGrantsOnceThenTheSpentAdMakesWayForANewOne) {
    engine.Frame(1.0 / 60);
    // Pressed too early on purpose. The log index below is taken after this, so its error line is
    // not counted with that of the second press.
    ad->ShowAd();
    EXPECT_TRUE(engine.log().Contains("Rewarded ad is not ready yet."));
    ASSERT_TRUE(RunUntil([&] { return ad->_rewardedAd && ad->_rewardedAd->CanShowAd(); }));
    EXPECT_EQ(net->LoadHistory().front().adUnitId, GetParam().unit);

    const std::size_t from = LogSize();
    // The first press puts the ad on the screen; the second comes before another frame has run and
    // is turned away with an error line.
    ad->ShowAd();
    ad->ShowAd();
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    engine.Frame(1.0 / 60);
    const Texts lines = Tagged(engine.log(), from);
    // Position of a line, or lines.size() if it is absent, so an absent first line makes the order
    // check fail.
    auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "I: Rewarded ad granted a reward: 10 coins"), 1);
    EXPECT_LT(at("I: Rewarded ad granted a reward: 10 coins"),
              at("I: Rewarded ad full screen content closed."));
    EXPECT_LT(at("I: Destroying rewarded ad."), at("I: Loading rewarded ad."));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "E: Rewarded ad is not ready yet."), 1)
        << "the second press finds the ad shown";
    GetParam().granted(targets, engine.log());
    // The scene's load and the one reload after the close; the refused press asks for none.
    ASSERT_EQ(net->LoadHistory().size(), 2u);
    EXPECT_EQ(net->LoadHistory().back().adUnitId, GetParam().unit);
}

// Names each run after its row, so the first one ends in /CoinRewardedAd.
INSTANTIATE_TEST_SUITE_P(Each, AdsSingleRewardControllerTest, ::testing::ValuesIn(kControllers),
                         [](const auto& test) { return std::string(test.param.name); });

class AdsRewardedAdByMeTest : public testing::AdsEngineTest {};

TEST_F(AdsRewardedAdByMeTest, ItLogsTheRewardGrantsNothingAndNeverReloads) {
    auto& ad = eng::GameObject::Create("Ad").AddComponent<RewardedAdByMe>();
    engine.Frame(1.0 / 60);
    ad.ShowRewardedAd();
    // This controller logs nothing when pressed too early, unlike the ones above; the load line is
    // the whole log.
    EXPECT_EQ(Tagged(engine.log()), (Texts{"I: Loading the rewarded ad."})) << "not ready: silent";
    ASSERT_TRUE(RunUntil([&] { return ad.rewardedAd && ad.rewardedAd->CanShowAd(); }));
    EXPECT_TRUE(net->IsInitialized());
    ASSERT_EQ(net->LoadHistory().size(), 1u);
    EXPECT_EQ(net->LoadHistory()[0].adUnitId, AdUnitIds::testRewarded);
    EXPECT_EQ(net->LoadHistory()[0].keywords, std::set<std::string>{AdUnitIds::requestKeyword});
    EXPECT_EQ(ad.rewardedAd->GetServerSideVerificationOptions().customData, "coins");

    ad.ShowRewardedAd();
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    // One second, twice the load latency, gives a reload time to show.
    Frames(60);
    EXPECT_EQ(engine.log().Count("Rewarded ad rewarded the user. Type: coins, amount: 10."), 1);
    EXPECT_EQ(net->LoadHistory().size(), 1u) << "no reload after the close";
    // The reward is logged but adds nothing to the stored currency.
    EXPECT_EQ(PlayerPrefs::GetInt("InGameCurrency"), 0);
    const std::size_t from = LogSize();
    ad.ShowRewardedAd();
    // The spent ad is not replaced, so a further press adds no line and shows nothing.
    EXPECT_EQ(LogSize(), from);
    EXPECT_FALSE(net->IsShowing());
}

}  // namespace
}  // namespace game
