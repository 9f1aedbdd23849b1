// The two reward ad managers and the ad buttons' manager against the simulated network: each
// purpose watched and granted once with its log lines in order, the reload of its own slot only,
// the rejected types, a show before the load, a reload that fails, and a scene without a manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/ad_unit_ids.h"
#include "game/ads/button_manager.h"
#include "game/ads/reward_ad_manager.h"
#include "game/ads/reward_ad_manager_in_game.h"
#include "game/ads/reward_manager.h"
#include "game/ads/reward_manager_in_game.h"
#include "game/boosters/head_start.h"
#include "game/boosters/score_boster.h"
#include "game_ads_support.h"

namespace game {
namespace {

using eng::PlayerPrefs;
using eng::ads::RewardedAd;
using Texts = std::vector<std::string>;
using testing::Tagged;

// The lines a manager logs after a load that succeeded: the response, then its own.
const std::string kLoadedPrefix = "I: Rewarded ad loaded with response: ";

// Drops the response info's text, which names the simulated response: "I: Rewarded ad loaded…".
Texts WithoutResponses(Texts lines) {
    // Works on its own copy of the lines. The replacement equals kLoadedPrefix followed by the
    // ellipsis, which is how the expected lists spell a response line; the other lines pass
    // through unchanged.
    for (std::string& l : lines)
        if (l.rfind(kLoadedPrefix, 0) == 0) l = "I: Rewarded ad loaded with response: …";
    return lines;
}

// Puts the menu's and the run's managers into one scene, with seven ad slots between them, so a
// test can show that a watch touches its own slot and leaves the other six alone. Buttons start
// the ads, the simulated network plays them, and the results are read from the reward managers,
// the preferences and the log.
class AdsRewardManagersTest : public testing::AdsEngineTest {
protected:
    // Overriding hides the base class's set-up, so it is called explicitly, before anything is
    // built. The menu object is created before the run object, and the start-up test relies on
    // that for the order of loads and log lines.
    void SetUp() override {
        AdsEngineTest::SetUp();
        engine.BeginBuild();
        eng::GameObject& menuObject = eng::GameObject::Create("RewardAdManager");
        menu = &menuObject.AddComponent<RewardAdManager>();
        rewards = &menuObject.AddComponent<RewardManager>();
        coinPanel = &eng::GameObject::Create("RewardPanelOfGems");
        playAgainPanel = &eng::GameObject::Create("RewardPanelOfPlayAgainCoins");
        // The panels start switched off, so finding one active later proves that a reward opened
        // it.
        coinPanel->SetActive(false);
        playAgainPanel->SetActive(false);
        rewards->rewardPanelOfGems = coinPanel;
        rewards->rewardPanelOfPlayAgainCoins = playAgainPanel;

        eng::GameObject& runObject = eng::GameObject::Create("RewardAdManagerInGame");
        run = &runObject.AddComponent<RewardAdManagerInGame>();
        runRewards = &runObject.AddComponent<RewardManagerInGame>();
        // The run's free boosters are used as soon as they are granted, so the scene includes the
        // two booster components along with the run's managers.
        runObject.AddComponent<HeadStart>();
        runObject.AddComponent<ScoreBoster>();
        gameOverCoins = &eng::GameObject::Create("CoinRewardForGameOverPanel");
        gameOverCoins->SetActive(false);
        runRewards->coinRewardForGameOverPanel = gameOverCoins;
        // The buttons live on an object of their own, so they survive when a test destroys both
        // managers.
        buttons = &eng::GameObject::Create("Buttons").AddComponent<ButtonManager>();
        engine.EndBuild();
    }

    // Waits until all seven slots hold an ad that can be shown. Tests call it first, because a
    // press on an empty slot is silent and would look like a broken button.
    bool Loaded() {
        return RunUntil([&] {
            // Goes through the addresses of the slots, not copies of them, since the pointers
            // inside are filled while this waits.
            for (auto* slot : {&menu->_coinRewardAd, &menu->_playAgainCoinAd, &menu->_headStartRewardAd,
                               &menu->_scoreBoosterRewardAd, &run->_headStartRewardAd,
                               &run->_scoreBoosterRewardAd, &run->_coinInGameRewarAd})
                if (!*slot || !(*slot)->CanShowAd()) return false;
            return true;
        });
    }
    // Watches the ad to its end (it closes itself) and lets the reload complete.
    void Watch() {
        // A failed ASSERT in this helper returns from the helper and not from the test, so the
        // caller's later checks still run and may fail as a consequence.
        ASSERT_TRUE(net->IsShowing());
        ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
        // The reward, the close and the reload are handled once the game resumes, and the new ad
        // needs its load time on top.
        Frames(60);
    }

    // These point to objects owned by the scene. They dangle once a test destroys the object and a
    // frame has passed.
    RewardAdManager* menu = nullptr;
    RewardManager* rewards = nullptr;
    RewardAdManagerInGame* run = nullptr;
    RewardManagerInGame* runRewards = nullptr;
    ButtonManager* buttons = nullptr;
    eng::GameObject* coinPanel = nullptr;
    eng::GameObject* playAgainPanel = nullptr;
    eng::GameObject* gameOverCoins = nullptr;
};

TEST_F(AdsRewardManagersTest, StartUpLoadsEverySlotInOrderWithItsLines) {
    ASSERT_TRUE(Loaded());
    // Two lines for each of the seven slots, the menu's four first and then the run's three. The
    // comparison covers the whole log, so an extra line fails too.
    EXPECT_EQ(WithoutResponses(Tagged(engine.log())), (Texts{
                                                          kLoadedPrefix + "…",
                                                          "I: Coin is loaded",
                                                          kLoadedPrefix + "…",
                                                          "I: PlayAgain is loaded",
                                                          kLoadedPrefix + "…",
                                                          "I: ScoreBooster is loaded",
                                                          kLoadedPrefix + "…",
                                                          "I: HeadStart is loaded",
                                                          kLoadedPrefix + "…",
                                                          "I: Score Booster is loaded",
                                                          kLoadedPrefix + "…",
                                                          "I: HeadStart is loaded",
                                                          kLoadedPrefix + "…",
                                                          "I:  Coin In Game is loaded",
                                                      }));
    EXPECT_TRUE(eng::ads::AdNetwork::Instance().IsInitialized());
    Texts units;
    // The network's own record shows the order of the requests, whereas the log shows the order of
    // the answers; the two agree here.
    for (auto& load : net->LoadHistory()) units.push_back(load.adUnitId);
    EXPECT_EQ(units, (Texts{AdUnitIds::menuCoin, AdUnitIds::playAgainCoin, AdUnitIds::menuScoreBooster,
                            AdUnitIds::menuHeadStart, AdUnitIds::runScoreBooster, AdUnitIds::runHeadStart,
                            AdUnitIds::runCoin}));
}

TEST_F(AdsRewardManagersTest, EachPurposeIsGrantedOnceThenOnlyItsOwnSlotReloads) {
    // The slot is held by address, because the reload puts a different ad object into it and the
    // checks need both the old and the new one.
    struct Case {
        const char* name;
        std::function<void()> press;
        std::shared_ptr<RewardedAd>* slot;
        std::string unit;
        Texts lines;  // from the show on
        std::function<void()> check;
    };
    // The cases run in one scene without a reset, and each purpose appears once, so the expected
    // counts are all 1. The run's boosters log a different line after a reload than at the start:
    // "Free HeadStart is loaded" instead of "HeadStart is loaded". The two coin rewards log the
    // same reward line and are told apart by slot, ad unit and the reward manager that owes them.
    const Case cases[] = {
        {"Coin",
         [&] { buttons->ShowCoinRewardedAd(); },
         &menu->_coinRewardAd,
         AdUnitIds::menuCoin,
         {"I: Rewarded the user with a coin.", "I: Ad is closed", kLoadedPrefix + "…", "I: Coin is loaded"},
         [&] {
             // The watched ad opens the panel and notes one reward as owed; the coins are paid
             // when the player collects them.
             EXPECT_TRUE(coinPanel->activeSelf());
             EXPECT_EQ(rewards->coinRewardsOwed(), 1);
         }},
        {"PlayAgainCoin",
         [&] { buttons->ShowPlayAgainCoinRewardedAd(); },
         &menu->_playAgainCoinAd,
         AdUnitIds::playAgainCoin,
         {"I: Rewarded the user with a PlayAgainCoin.", "I: Ad is closed", kLoadedPrefix + "…",
          "I: PlayAgain is loaded"},
         [&] {
             EXPECT_TRUE(playAgainPanel->activeSelf());
             EXPECT_EQ(rewards->playAgainCoinRewardsOwed(), 1);
         }},
        {"headStartReward",
         [&] { buttons->ShowHeadStartRewardedAd(); },
         &menu->_headStartRewardAd,
         AdUnitIds::menuHeadStart,
         {"I: Rewarded the user with a HeadStart.", "I: Ad is closed", kLoadedPrefix + "…",
          "I: HeadStart is loaded"},
         [&] { EXPECT_EQ(PlayerPrefs::GetInt("HeadStartNum"), 1); }},
        {"scoreBoosterReward",
         [&] { buttons->ShowScoreBoosterRewardedAd(); },
         &menu->_scoreBoosterRewardAd,
         AdUnitIds::menuScoreBooster,
         {"I: Rewarded the user with a ScoreBooster.", "I: Ad is closed", kLoadedPrefix + "…",
          "I: ScoreBooster is loaded"},
         [&] { EXPECT_EQ(PlayerPrefs::GetInt("ScoreBoosterNum"), 1); }},
        {"FreeHeadStart",
         [&] { buttons->ShowFreeHeadStartRewardedAd(); },
         &run->_headStartRewardAd,
         AdUnitIds::runHeadStart,
         {"I: Rewarded the user with a HeadStart.", "I: Ad is closed", kLoadedPrefix + "…",
          "I: Free HeadStart is loaded"},
         [&] {
             // Reads the count of head starts taken and not the stock in HeadStartNum, which the
             // menu's reward raises.
             EXPECT_EQ(PlayerPrefs::GetInt("HeadStartTakeNum"), 1) << "the free head start is used at once";
         }},
        {"FreeScoreBooster",
         [&] { buttons->ShowFreeScoreBoosterRewardedAd(); },
         &run->_scoreBoosterRewardAd,
         AdUnitIds::runScoreBooster,
         {"I: Rewarded the user with a ScoreBooster.", "I: Ad is closed", kLoadedPrefix + "…",
          "I:  Free ScoreBooster is loaded"},
         [&] { EXPECT_EQ(PlayerPrefs::GetInt("ScoreBoosterTakeNum"), 1); }},
        {"CoinInGame",
         [&] { buttons->ShowCoinInGameRewardedAd(); },
         &run->_coinInGameRewarAd,
         AdUnitIds::runCoin,
         {"I: Rewarded the user with a coin.", "I: Ad is closed", kLoadedPrefix + "…",
          "I:  Coin In Game is loaded"},
         [&] {
             // This reward is owed by the run's reward manager, separately from the coins the
             // menu's manager owes.
             EXPECT_TRUE(gameOverCoins->activeSelf());
             EXPECT_EQ(runRewards->coinRewardsOwed(), 1);
         }},
    };
    ASSERT_TRUE(Loaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every slot but this case's keeps its ad object through the watch.
        std::vector<std::shared_ptr<RewardedAd>> others;
        for (auto* slot : {&menu->_coinRewardAd, &menu->_playAgainCoinAd, &menu->_headStartRewardAd,
                           &menu->_scoreBoosterRewardAd, &run->_headStartRewardAd,
                           &run->_scoreBoosterRewardAd, &run->_coinInGameRewarAd})
            if (slot != c.slot) others.push_back(*slot);
        // Sharing ownership keeps the old ad alive through the reload. Without it the new ad could
        // be created at the same address, and the comparison below would wrongly see the same
        // object.
        const auto spent = *c.slot;
        const std::size_t loads = net->LoadHistory().size();
        // Taken after the loads and right before the press, so the expected lines start with the
        // reward.
        const std::size_t from = LogSize();

        c.press();
        Watch();

        // Exactly four lines: reward, close, response and loaded. A second grant or another slot's
        // reload would add to them.
        EXPECT_EQ(WithoutResponses(Tagged(engine.log(), from)), c.lines);
        c.check();
        // The number shows that one slot was reloaded, and the ad unit checked next shows which
        // one.
        ASSERT_EQ(net->LoadHistory().size(), loads + 1) << "one reload";
        EXPECT_EQ(net->LoadHistory().back().adUnitId, c.unit);
        ASSERT_TRUE(*c.slot && (*c.slot)->CanShowAd());
        EXPECT_NE(*c.slot, spent);
        EXPECT_FALSE(spent->CanShowAd());
        // Counts just the slots that were stored, so it stays in step as long as both loops list
        // the slots in the same order and leave out the same one.
        std::size_t i = 0;
        for (auto* slot : {&menu->_coinRewardAd, &menu->_playAgainCoinAd, &menu->_headStartRewardAd,
                           &menu->_scoreBoosterRewardAd, &run->_headStartRewardAd,
                           &run->_scoreBoosterRewardAd, &run->_coinInGameRewarAd})
            if (slot != c.slot) {
                EXPECT_EQ(*slot, others[i++]);
            }
    }
}

TEST_F(AdsRewardManagersTest, ACollectControlPaysEachWatchedRewardOnce) {
    ASSERT_TRUE(Loaded());
    // Tried before any ad is watched, when no reward is owed, so the 200 coins must be refused.
    rewards->AddRewardedCoins(200);
    EXPECT_EQ(PlayerPrefs::GetInt("InGameCurrency"), 0) << "nothing earned, nothing paid";

    buttons->ShowCoinRewardedAd();
    Watch();
    // Brings the owed rewards to two: one from the watched ad, one from this direct call.
    rewards->GivePlayerCoinReward();  // a second reward while the panel still shows
    EXPECT_TRUE(coinPanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("InGameCurrency"), 0) << "the reward only opens the panel";
    // Each payment uses up one owed reward, so the first two presses pay 200 each, 400 in all, and
    // the third finds nothing left.
    for (int press = 0; press < 3; ++press) rewards->AddRewardedCoins(200);
    EXPECT_EQ(PlayerPrefs::GetInt("InGameCurrency"), 400) << "two rewards earned, two paid";

    rewards->GivePlayerPlayAgainCoinReward();
    // One reward is owed here and the payment of 0 uses it up, so the payment of 2 that follows is
    // refused and the total stays 0.
    rewards->AddRewardedPlayAgainCoins(0);
    rewards->AddRewardedPlayAgainCoins(2);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayAgainCoinNum"), 0) << "a zero payment still settles the reward";

    // One reward against two presses pays 100 once. It goes to the same currency as the menu's
    // coins, so 400 becomes 500.
    runRewards->GivePlayerCoinReward();
    runRewards->AddRewardedCoins(100);
    runRewards->AddRewardedCoins(100);
    EXPECT_EQ(PlayerPrefs::GetInt("InGameCurrency"), 500);
}

TEST_F(AdsRewardManagersTest, ATypeAManagerDoesNotServeIsRejectedAndStillDecidesTheReload) {
    ASSERT_TRUE(Loaded());
    struct Case {
        RewardAdManagerBase* manager;
        RewardType type;
    };
    // For each manager, the types it has no slot for. PowerUp is in both groups, as neither
    // manager serves it.
    const Case cases[] = {
        {menu, RewardType::PowerUp},
        {menu, RewardType::FreeHeadStart},
        {menu, RewardType::FreeScoreBooster},
        {menu, RewardType::CoinInGame},
        {run, RewardType::Coin},
        {run, RewardType::PowerUp},
        {run, RewardType::headStartReward},
        {run, RewardType::scoreBoosterReward},
        {run, RewardType::PlayAgainCoin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const std::size_t from = LogSize();
        c.manager->ShowRewardedAd(c.type);
        EXPECT_EQ(Tagged(engine.log(), from), (Texts{"E: Invalid reward type!"}));
        // The type is stored even though the request was rejected, and the next close looks at it
        // to decide what to reload.
        EXPECT_EQ(c.manager->_currentRewardType, c.type);
        EXPECT_FALSE(net->IsShowing());
    }

    // A close after a request that found its slot not ready reloads the slot of that type.
    menu->_playAgainCoinAd->Destroy();
    menu->ShowRewardedAd(RewardType::PlayAgainCoin);
    EXPECT_FALSE(net->IsShowing());
    const std::size_t loads = net->LoadHistory().size();
    // Called directly, as no ad was on the screen to raise the close. The reload follows the
    // recorded type.
    menu->OnAdClosed();
    Frames(60);
    ASSERT_EQ(net->LoadHistory().size(), loads + 1);
    EXPECT_EQ(net->LoadHistory().back().adUnitId, AdUnitIds::playAgainCoin);
    EXPECT_TRUE(menu->_playAgainCoinAd->CanShowAd());

    // After a rejected type, a close reloads nothing.
    run->ShowRewardedAd(RewardType::PowerUp);
    // PowerUp has no slot in this manager, so the close finds nothing to reload and the total
    // stays at the one load added above.
    run->OnAdClosed();
    Frames(60);
    EXPECT_EQ(net->LoadHistory().size(), loads + 1);
}

TEST_F(AdsRewardManagersTest, AShowBeforeTheLoadDoesNothingAndLogsNothing) {
    // One frame starts the loads, but no answer has arrived yet, so both presses meet empty slots.
    engine.Frame(1.0 / 60);
    const std::size_t from = LogSize();
    buttons->ShowCoinRewardedAd();
    buttons->ShowFreeHeadStartRewardedAd();
    EXPECT_TRUE(Tagged(engine.log(), from).empty());
    EXPECT_FALSE(net->IsShowing());
    // Although nothing was shown or logged, both managers have recorded the requested type.
    EXPECT_EQ(menu->_currentRewardType, RewardType::Coin);
    EXPECT_EQ(run->_currentRewardType, RewardType::FreeHeadStart);
}

TEST_F(AdsRewardManagersTest, AFailedReloadLeavesThatTypeDeadUntilTheManagerIsMadeAgain) {
    ASSERT_TRUE(Loaded());
    buttons->ShowCoinRewardedAd();
    // Queued while the ad is showing, after all the start-up loads are done, so the next load to
    // take it is the coin slot's reload after the close.
    net->QueueLoadOutcome(eng::ads::LoadOutcome::NoFill);
    Watch();
    EXPECT_EQ(Tagged(engine.log()).back(),
              "E: Rewarded ad failed to load an ad with error: { \"Code\": 3, \"Message\": \"No fill.\", "
              "\"Domain\": \"eng.ads\" }");
    const std::size_t from = LogSize();
    const std::size_t loads = net->LoadHistory().size();
    // Three presses and then ten seconds of frames: neither a press nor the passing of time may
    // start another load for the coin slot.
    for (int press = 0; press < 3; ++press) buttons->ShowCoinRewardedAd();
    Frames(600);
    EXPECT_FALSE(net->IsShowing());
    EXPECT_TRUE(Tagged(engine.log(), from).empty());
    EXPECT_EQ(net->LoadHistory().size(), loads) << "no retry";
    EXPECT_EQ(rewards->coinRewardsOwed(), 1) << "only the watched ad was granted";

    // This slot was loaded at the start and did not take part in the failed reload, so its ad is
    // still ready.
    buttons->ShowPlayAgainCoinRewardedAd();
    EXPECT_TRUE(net->IsShowing()) << "the other purposes still work";
}

TEST_F(AdsRewardManagersTest, ButtonsInASceneWithoutTheirManagerDoNothingButSaySo) {
    ASSERT_TRUE(Loaded());
    eng::Destroy(menu->gameObject());
    eng::Destroy(run->gameObject());
    // The destroyed managers are gone after this frame; pressed earlier, the buttons might still
    // find them.
    engine.Frame(1.0 / 60);
    const std::size_t from = LogSize();
    buttons->ShowCoinRewardedAd();
    buttons->ShowCoinInGameRewardedAd();
    // One error line per press, naming the manager that the button needs: the coin button the
    // menu's, the coin-in-game button the run's.
    EXPECT_EQ(Tagged(engine.log(), from),
              (Texts{"E: No RewardAdManager in this scene: the ad button does nothing.",
                     "E: No RewardAdManagerInGame in this scene: the ad button does nothing."}));
    EXPECT_FALSE(net->IsShowing());
}

}  // namespace
}  // namespace game
