// Missions, upgrades, loot boxes and boosters in the real "Menu" scene, pressed as a player
// presses them, with the store as the only witness.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/game_object.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/pickups/power_up_manager.h"

namespace {

// Each test gets its own engine with a virtual clock, so stored values start empty and time moves
// only through Frames. The helpers work by object path. A test usually seeds the store, opens the
// menu, presses buttons, then compares labels and stored values.
class ProgressionMenuTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        content::RegisterScenes(*engine);
    }
    eng::PrefStore& prefs() { return engine->prefs(); }
    // Loads the menu afresh and gives it one frame before pressing the listed paths in order. The
    // store belongs to the engine and outlives the scene, so calling this a second time acts as a
    // restart with the progress kept. Results of these presses are dropped; a test that depends on
    // a press asserts it separately.
    void Open(const std::vector<std::string>& presses = {}) {
        engine->LoadSceneNow("Menu");
        Frames(1);
        for (const std::string& p : presses) Press(p);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
    }
    // An unknown path records a failure and yields a newly created object named after it, since a
    // reference has to be returned. That object carries no button or text, so the component
    // helpers need a path that exists.
    eng::GameObject& Object(const std::string& path) {
        eng::GameObject* g = engine->ui().FindByPath(path);
        if (!g) ADD_FAILURE() << "no object " << path;
        return g ? *g : eng::GameObject::Create("missing " + path);
    }
    eng::Button& ButtonAt(const std::string& path) { return *Object(path).GetComponent<eng::Button>(); }
    std::string TextOf(const std::string& path) { return Object(path).GetComponent<eng::Text>()->text; }
    // Every text showing under an object, parents before children.
    std::vector<std::string> ShownTexts(const std::string& path) {
        std::vector<std::string> out;
        // An explicit stack walks the tree. A parent's text is emitted before its children are
        // pushed, but siblings come out last first, so callers search the result and don't rely on
        // its order.
        std::vector<eng::GameObject*> todo{&Object(path)};
        while (!todo.empty()) {
            eng::GameObject* g = todo.back();
            todo.pop_back();
            // Skipping here also leaves out the whole subtree, because children are pushed only
            // further down.
            if (!g->activeInHierarchy()) continue;
            if (auto* t = g->GetComponent<eng::Text>(); t && !t->text.empty()) out.push_back(t->text);
            for (eng::Transform* c : g->transform().children()) todo.push_back(&c->gameObject());
        }
        return out;
    }
    bool Interactable(const std::string& path) { return ButtonAt(path).interactable; }
    // Presses a button and lets a frame pass; false when it could not be pressed.
    bool Press(const std::string& path) {
        // The result is taken before the frame runs, so it tells whether the press was accepted
        // even when the press itself hides or disables the button.
        bool pressed = ButtonAt(path).Press();
        Frames(1);
        return pressed;
    }
};

// Object names of the mission rows. The order must match the expected texts in the first test,
// which pairs the two arrays by index.
const char* const kMissionRows[] = {"ScoreMultiplier", "Magnet",  "Glider",    "LootBox",     "Gems",
                                    "PlayAgain",       "Costume", "HeadStart", "ScoreBooster"};

TEST_F(ProgressionMenuTest, FreshMissionsShowTheirFirstTargetsAndNothingToClaim) {
    Open({"Canvas/Missions"});
    // Targets with an empty store: 10 for most rows, but 2 for costumes and 10000 for gems.
    const char* expected[] = {"Use 10 Score multiplier", "Use 10 magnets",     "Pick up 10 gliders",
                              "Open 10 loot boxes",      "Collect 10000 gems", "Collect 10 Playagain coins",
                              "Buy 2 costumes",          "Use 10 Headstarts",  "Use 10 Score Boosters"};
    for (int i = 0; i < 9; ++i) {
        const std::string row = std::string("Canvas/MissionPanel/") + kMissionRows[i];
        SCOPED_TRACE(row);
        EXPECT_EQ(TextOf(row + "/Info"), expected[i]);
        EXPECT_EQ(TextOf(row + "/Count"), "0");
        EXPECT_FALSE(Interactable(row + "/Claim"));
    }
    // The targets and zero counts above must therefore come from defaults held outside the store;
    // showing them may not save them.
    EXPECT_TRUE(prefs().Ints().empty()) << "opening the panel wrote to the store";
}

TEST_F(ProgressionMenuTest, ClaimCarriesTheExcessRaisesTheTargetAndTheRewardGrowsOnlyWhenPaid) {
    // Seeded before the menu opens. Magnet is over its target of 10, Costume and Glider are each
    // one short of theirs, and the gem count of 777 matches nothing else here, so a later
    // overwrite is easy to see.
    prefs().SetInt("InGameCurrency", 1000);
    prefs().SetInt("MagnetTakeNum", 25);
    prefs().SetInt("CostumeTakeNum", 1);
    prefs().SetInt("GliderTakeNum", 9);
    prefs().SetInt("GemTakeNum", 777);
    Open({"Canvas/Missions"});
    const std::string magnet = "Canvas/MissionPanel/Magnet";
    auto* bar = Object("Canvas/MissionPanel/Glider/Progress").GetComponent<eng::Slider>();
    // The bar carries the raw count and target, not a fraction.
    EXPECT_EQ(bar->value(), 9);
    EXPECT_EQ(bar->maxValue(), 10);
    EXPECT_FALSE(Interactable("Canvas/MissionPanel/Glider/Claim"));
    EXPECT_FALSE(Interactable("Canvas/MissionPanel/Costume/Claim"));  // 1 of 2

    ASSERT_TRUE(Press(magnet + "/Claim"));
    // The claim subtracts the old target, 25 - 10 = 15, and then raises the target by 10 to 20.
    // Clearing the count to zero would lose the 15 extra uses.
    EXPECT_EQ(prefs().GetInt("MagnetTakeNum"), 15);
    EXPECT_EQ(prefs().GetInt("MagnetSliderMaxValue"), 20);
    EXPECT_EQ(TextOf(magnet + "/Info"), "Use 20 magnets");
    EXPECT_TRUE(Object("Canvas/MissionPanel/RewardPanel").activeInHierarchy());
    EXPECT_EQ(TextOf("Canvas/MissionPanel/RewardPanel/Box/Amount"), "500");
    EXPECT_FALSE(Interactable(magnet + "/Claim")) << "15 of 20 must not be claimable";

    // Claiming only shows the reward; collecting pays it. The balance goes from 1000 to 1500, and
    // the next reward grows from 500 to 700 at this point, not at the claim.
    ASSERT_TRUE(Press("Canvas/MissionPanel/RewardPanel/Box/Collect"));
    EXPECT_EQ(prefs().GetInt("InGameCurrency"), 1500);
    EXPECT_EQ(prefs().GetInt("GemTakeNum"), 1500) << "set to the balance, whatever it held";
    EXPECT_EQ(prefs().GetInt("MissionRewardAmount"), 700);
    EXPECT_FALSE(Object("Canvas/MissionPanel/RewardPanel").activeInHierarchy()) << "one reward, one payment";

    // Reaching 20 claims again, and the reward shown is the grown one.
    prefs().SetInt("MagnetTakeNum", 20);
    // The count was written straight to the store, so the open panel needs a frame to pick it up
    // and enable the button.
    Frames(1);
    ASSERT_TRUE(Press(magnet + "/Claim"));
    // Exactly on target counts as reached: 20 - 20 leaves 0, and the target moves on to 30.
    EXPECT_EQ(prefs().GetInt("MagnetTakeNum"), 0);
    EXPECT_EQ(prefs().GetInt("MagnetSliderMaxValue"), 30);
    // This reward stays uncollected, so the amount shown is still the one stored by the previous
    // payment.
    EXPECT_EQ(TextOf("Canvas/MissionPanel/RewardPanel/Box/Amount"), "700");

    // A new start of the menu reads the stored target and reward.
    Open({"Canvas/Missions"});
    EXPECT_EQ(TextOf(magnet + "/Info"), "Use 30 magnets");
}

TEST_F(ProgressionMenuTest, UpgradesFollowTheTableAndStopAtTheTop) {
    // One coin below the first price of 300, so all three rows must show the price and still
    // refuse the purchase.
    prefs().SetInt("InGameCurrency", 299);
    Open({"Canvas/Shop", "Canvas/StorePanel/UpgradeTab"});
    const std::string page = "Canvas/StorePanel/UpgradePage/";
    for (const char* row : {"Magnet", "Glider", "ScoreMultiplier"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(TextOf(page + row + "/Duration"), "5s");
        EXPECT_EQ(TextOf(page + row + "/Upgrade/Text"), "300");
        EXPECT_FALSE(Interactable(page + row + "/Upgrade"));
    }

    // Exactly the price at level 4. Buying must work with nothing to spare and leave a balance of
    // 0, which catches a strict comparison.
    prefs().SetInt("InGameCurrency", 4800);
    prefs().SetInt("GliderUpgradeValue", 4);
    Open({"Canvas/Shop", "Canvas/StorePanel/UpgradeTab"});
    EXPECT_EQ(TextOf(page + "Glider/Duration"), "17s");
    EXPECT_EQ(TextOf(page + "Glider/Upgrade/Text"), "4800");
    ASSERT_TRUE(Press(page + "Glider/Upgrade"));
    EXPECT_EQ(prefs().GetInt("GliderUpgradeValue"), 5);
    EXPECT_EQ(prefs().GetInt("InGameCurrency"), 0);
    // Label and price move on to level 5 within the frame that Press runs, without reopening the
    // page.
    EXPECT_EQ(TextOf(page + "Glider/Duration"), "21s");
    EXPECT_EQ(TextOf(page + "Glider/Upgrade/Text"), "8800");
    // Magnet is still at its first level and costs 300, which the emptied balance can't cover.
    EXPECT_FALSE(Interactable(page + "Magnet/Upgrade")) << "the balance changed for all three";

    // The last level hides the button and shows the top-level text.
    prefs().SetInt("InGameCurrency", 8800);
    // Opened again with exactly 8800 coins, the price from level 5 to level 6, which is the last
    // level.
    Open({"Canvas/Shop", "Canvas/StorePanel/UpgradeTab"});
    ASSERT_TRUE(Press(page + "Glider/Upgrade"));
    EXPECT_EQ(prefs().GetInt("GliderUpgradeValue"), 6);
    EXPECT_EQ(TextOf(page + "Glider/Duration"), "25s");
    EXPECT_FALSE(Object(page + "Glider/Upgrade").activeInHierarchy());
    EXPECT_TRUE(Object(page + "Glider/MaxLevel").activeInHierarchy());
    // The labels read as a sentence in both states: a price after "Next level for", and no
    // "Next level for" left in front of "Max level".
    auto shows = [&](const std::string& row, const std::string& text) {
        // Compares whole texts of active objects only, so a label that still exists but is hidden
        // counts as absent.
        auto texts = ShownTexts(page + row);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(shows("Glider", "Max level"));
    EXPECT_FALSE(shows("Glider", "Next level for"));
    EXPECT_TRUE(shows("Magnet", "Next level for"));
    EXPECT_TRUE(shows("Magnet", "300"));
    EXPECT_FALSE(shows("Magnet", "Max level"));
}

// Guards against button states worked out once and kept: the balance changes while the shop is
// closed, and the page must notice when it shows again.
TEST_F(ProgressionMenuTest, TheUpgradeTabCountsCoinsEarnedSinceItLastShowed) {
    Open({"Canvas/Shop", "Canvas/StorePanel/UpgradeTab"});
    EXPECT_FALSE(Interactable("Canvas/StorePanel/UpgradePage/Magnet/Upgrade"));
    Press("Canvas/StorePanel/Close");
    prefs().SetInt("InGameCurrency", 300);  // a mission paid meanwhile
    // The upgrade tab isn't pressed a second time, so reopening the shop has to be enough.
    Press("Canvas/Shop");
    EXPECT_TRUE(Interactable("Canvas/StorePanel/UpgradePage/Magnet/Upgrade"));
}

TEST_F(ProgressionMenuTest, LootBoxesOpenOneAtATimeAndPayOncePerCollect) {
    // Two boxes let the test cover both the ordinary opening and the one that empties the stock.
    prefs().SetInt("LootBoxNum", 2);
    prefs().SetInt("InGameCurrency", 100);
    prefs().SetInt("GemTakeNum", 5);
    Open({"Canvas/Shop"});
    const std::string loot = "Canvas/StorePanel/StorePage/LootBoxes";
    EXPECT_EQ(TextOf(loot + "/Count"), "2");
    ASSERT_TRUE(Press(loot + "/Open"));
    // Opening moves one box from the stock to the opened count at once, while the coins wait for
    // the collect button.
    EXPECT_EQ(prefs().GetInt("LootBoxNum"), 1);
    EXPECT_EQ(prefs().GetInt("LootBoxOpenNum"), 1);
    EXPECT_EQ(prefs().GetInt("InGameCurrency"), 100) << "paid only on collect";
    ASSERT_TRUE(Object("Canvas/StorePanel/LootBoxReward").activeInHierarchy());
    // Asks the UI which button lies at the centre of the open button on screen. Finding none shows
    // that the popup blocks the pointer there, which a press by path wouldn't reveal.
    EXPECT_FALSE(engine->ui().ButtonAt(
        Object(loot + "/Open").GetComponent<eng::RectTransform>()->ScreenRect().center()))
        << "the popup covers the open button";
    ASSERT_TRUE(Press("Canvas/StorePanel/LootBoxReward/Box/Collect"));
    // 100 + 500. The gem count takes the new balance, so its old value of 5 is replaced and not
    // added to.
    EXPECT_EQ(prefs().GetInt("InGameCurrency"), 600);
    EXPECT_EQ(prefs().GetInt("GemTakeNum"), 600);
    // The second press must be refused; otherwise one box could pay twice.
    EXPECT_FALSE(Press("Canvas/StorePanel/LootBoxReward/Box/Collect")) << "collected twice";

    // The last box: then the panel says so, hides the count and disables the button.
    ASSERT_TRUE(Press(loot + "/Open"));
    Press("Canvas/StorePanel/LootBoxReward/Box/Collect");
    EXPECT_EQ(prefs().GetInt("LootBoxNum"), 0);
    EXPECT_EQ(prefs().GetInt("LootBoxOpenNum"), 2);
    // 600 + 500: the second box pays the same amount, with no growth like that of the mission
    // reward.
    EXPECT_EQ(prefs().GetInt("InGameCurrency"), 1100);
    EXPECT_EQ(TextOf(loot + "/Info"), "You have no Loot box!");
    EXPECT_FALSE(Object(loot + "/Count").activeInHierarchy());
    EXPECT_FALSE(Interactable(loot + "/Open"));
}

TEST_F(ProgressionMenuTest, BoosterButtonsFollowTheBalanceAndPurchasesFillTheStocks) {
    struct Case {
        const char* row;
        const char* stockKey;
    };
    // Both cases share one engine and store, so each resets the balance and its own stock before
    // opening the menu.
    for (Case c : {Case{"HeadStart", "HeadStartNum"}, Case{"ScoreBooster", "ScoreBoosterNum"}}) {
        SCOPED_TRACE(c.row);
        prefs().SetInt(c.stockKey, 2);
        prefs().SetInt("InGameCurrency", 0);
        Open({"Canvas/Shop", "Canvas/StorePanel/BoostTab"});
        const std::string row = std::string("Canvas/StorePanel/BoostPage/") + c.row;
        const std::string label = TextOf(row + "/Buy/Text");  // "Buy <price>"
        // The price is read from the label, so the test holds for any price. With "Buy 40" the
        // space is at index 3 and the rest converts to 40.
        const int price = std::stoi(label.substr(label.find(' ') + 1));
        // A price of 0 would make the one-coin-short check below meaningless.
        ASSERT_GT(price, 0);
        EXPECT_EQ(TextOf(row + "/Owned"), "2");
        // One coin short, then exactly enough. The page stays open, so the button has to follow
        // the balance from frame to frame.
        prefs().SetInt("InGameCurrency", price - 1);
        Frames(1);
        EXPECT_FALSE(Interactable(row + "/Buy"));
        prefs().SetInt("InGameCurrency", price);
        Frames(1);
        ASSERT_TRUE(Press(row + "/Buy"));
        EXPECT_EQ(prefs().GetInt("InGameCurrency"), 0);
        EXPECT_EQ(prefs().GetInt(c.stockKey), 3);
        EXPECT_EQ(TextOf(row + "/Owned"), "3");
        EXPECT_FALSE(Interactable(row + "/Buy"));
        EXPECT_TRUE(ButtonAt(row + "/WatchAd").IsBoundTo("UIManagerOfAdButtons.OnWatchAdButtonClicked"));
    }
}

}  // namespace

namespace {

// How long a magnet picked up in the next run lasts, in seconds of game time.
double MagnetSeconds(eng::Engine& engine) {
    // Loading the run replaces the menu but keeps the engine's store, which is how a purchase
    // reaches the run.
    engine.LoadSceneNow("SceneRoad");
    engine.Frame(1.0 / 60);
    // Fetched after the load and one frame, so that it is the manager of this run.
    game::PowerUpManager* powerUps = game::PowerUpManager::Instance.get();
    if (!powerUps) {
        ADD_FAILURE() << "the run has no power-up manager";
        return 0;
    }
    powerUps->MagnetPowerOn();
    const double from = engine.time();
    double last = from;
    // At most 2400 frames, 40 seconds of game time, so a magnet that fails to end can't hang the
    // test.
    for (int frame = 0; frame < 60 * 40 && powerUps->magnetOn; ++frame) {
        engine.Frame(1.0 / 60);
        // Keeps the time of the last frame that still saw the magnet on. The result can fall short
        // by about a frame, well within the 0.1 seconds the test allows.
        if (powerUps->magnetOn) last = engine.time();
    }
    return last - from;
}

TEST_F(ProgressionMenuTest, AnUpgradeBoughtInTheShopMakesTheNextRunsMagnetLastLonger) {
    Open();
    // Measured in a real run before buying, so the later 8 seconds is shown to come from the
    // upgrade.
    const double before = MagnetSeconds(*engine);
    EXPECT_NEAR(before, 5, 0.1);

    prefs().SetInt("InGameCurrency", 300);
    // Returns from the run to the menu. The 300 coins pay for exactly one level, taking the magnet
    // from 5 to 8 seconds.
    Open({"Canvas/Shop", "Canvas/StorePanel/UpgradeTab"});
    ASSERT_TRUE(Press("Canvas/StorePanel/UpgradePage/Magnet/Upgrade"));
    EXPECT_EQ(prefs().GetInt("InGameCurrency"), 0);
    EXPECT_EQ(prefs().GetInt("MagnetUpgradeValue"), 1);
    EXPECT_NEAR(MagnetSeconds(*engine), 8, 0.1);
}

}  // namespace
