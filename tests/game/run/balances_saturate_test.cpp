// Balances and counters near the top of the int range: every way coins, stocks and counters grow
// stops at 2,147,483,647 instead of wrapping to a negative balance.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "game/ads/reward_manager.h"
#include "game/pickups/play_again_coin_manager.h"
#include "game/progression/loot_box_ui.h"
#include "game/progression/mission_ui.h"
#include "game/progression/shop_manager.h"
#include "game/run/coin_counter.h"
#include "game/run/pause_controller.h"
#include "game/schema/pref_keys.h"

namespace game {
namespace {

using eng::PlayerPrefs;

// Each case gets its own engine, with its keys preset to INT_MAX - 1. From there a growth of 1
// just reaches the top and anything larger would overflow a plain int addition, so ending exactly
// at INT_MAX shows that the sum was capped.
TEST(BalancesSaturate, EveryGrowthStopsAtTheTopOfTheRange) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;  // all start one short of the top and must end at it
        // Runs while the scene is still being built, on an empty holder object. No frame follows,
        // so the growth comes from the calls made here.
        std::function<void(eng::GameObject&)> act;
    };
    const std::vector<Case> cases = {
        {"a run's coins banked at its end",
         {keys::InGameCurrency},
         [](eng::GameObject& g) {
             // Banking 500 coins on top of INT_MAX - 1 would pass the limit by 499. Instance is
             // pointed at this counter by hand and cleared again after the case.
             CoinCounter& counter = g.AddComponent<CoinCounter>();
             counter.coins = 500;
             CoinCounter::Instance = &counter;
             g.AddComponent<PauseController>().EndRun();
         }},
        {"a rewarded ad's coins",
         {keys::InGameCurrency},
         [](eng::GameObject& g) {
             // Two ways of granting coins feed the same balance. The second starts from whatever
             // the first left, so a balance already at the top has to stay there too.
             RewardManager& r = g.AddComponent<RewardManager>();
             r.GivePlayerCoinReward();
             r.AddRewardedCoins(1000);
         }},
        {"a rewarded head start and score booster",
         {keys::HeadStartNum, keys::ScoreBoosterNum},
         [](eng::GameObject&) {
             // Each grant is called twice because a step of one from INT_MAX - 1 only reaches the
             // top. The second call is the one that would wrap.
             RewardManager::GivePlayerHeadStart();
             RewardManager::GivePlayerHeadStart();
             RewardManager::GivePlayerScoreBooster();
             RewardManager::GivePlayerScoreBooster();
         }},
        {"a loot box's coins",
         {keys::InGameCurrency, keys::GemTakeNum},
         [](eng::GameObject& g) { g.AddComponent<LootBoxUI>().GivePLayerlootBoxReward(); }},
        {"a mission's reward",
         {keys::InGameCurrency, keys::GemTakeNum},
         [](eng::GameObject& g) {
             MissionUI& m = g.AddComponent<MissionUI>();
             // The largest possible reward: INT_MAX - 1 + INT_MAX is 4,294,967,293, about twice
             // what an int holds.
             m.rewardForMission = INT_MAX;
             m.GiveThePlayerMissionReward();
         }},
        {"the shop's test control",
         {keys::InGameCurrency},
         [](eng::GameObject& g) { g.AddComponent<ShopManager>().AddCurrency(); }},
        {"play-again coins picked up",
         {keys::PlayAgainCoinNum, keys::PlayAgainTakeNum},
         [](eng::GameObject& g) {
             PlayAgainCoinManager& p = g.AddComponent<PlayAgainCoinManager>();
             // As with the head starts, the first pickup may only reach the top, and the second
             // has to leave it there.
             p.IncresePlayAgainCoin();
             p.IncresePlayAgainCoin();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine engine{std::make_unique<eng::VirtualClock>()};
        for (const char* key : c.keys) PlayerPrefs::SetInt(key, INT_MAX - 1);
        engine.BeginBuild();
        eng::GameObject& g = eng::GameObject::Create("Holder");
        c.act(g);
        engine.EndBuild();
        for (const char* key : c.keys) EXPECT_EQ(PlayerPrefs::GetInt(key), INT_MAX) << key;
        // These statics outlive the engine of this iteration. Left set, they would carry pointers
        // to this case's components into the next case.
        CoinCounter::Instance = nullptr;
        RewardManager::instance = nullptr;
        PlayAgainCoinManager::Instance = nullptr;
    }
}

// AddInt both returns and stores the capped sum, so the two are checked separately.
TEST(BalancesSaturate, AddIntStopsAtBothEnds) {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    struct Case {
        int start;
        // The delta is 64 bits wide, so one step can be larger than the whole int range.
        std::int64_t delta;
        int expected;
    };
    // INT_MAX - 5 + 3 stays in range and must come out unchanged as INT_MAX - 2. The last two rows
    // add four times INT_MAX, 8,589,934,588, downwards and upwards. The cast comes before the
    // multiplication because the product would already overflow as an int.
    for (const Case& c :
         {Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 5, 3, INT_MAX - 2}, Case{INT_MIN, -1, INT_MIN},
          Case{0, -static_cast<std::int64_t>(INT_MAX) * 4, INT_MIN},
          Case{-10, static_cast<std::int64_t>(INT_MAX) * 4, INT_MAX}}) {
        PlayerPrefs::SetInt("k", c.start);
        EXPECT_EQ(PlayerPrefs::AddInt("k", c.delta), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(PlayerPrefs::GetInt("k"), c.expected);
    }
}

}  // namespace
}  // namespace game
