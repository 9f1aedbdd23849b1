// The shop: three tabs over one page area. Store (loot boxes, coins and play-again coins for an
// ad), Upgrades (longer power-ups) and Boosters (head starts and score boosters).
#include <string>

#include "content/ads/ad_scenes.h"
#include "content/juice/loot_box_reveal.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_theme.h"
#include "content/ui/landscape_place.h"
#include "content/ui/level_pips.h"
#include "content/ui/rolling_counter.h"
#include "content/ui/selected_tab.h"
#include "content/ui/stored_number.h"
#include "engine/core/game_object.h"
#include "game/progression/buy_boosters.h"
#include "game/progression/loot_box_ui.h"
#include "game/progression/main_menu_updated.h"
#include "game/progression/persistent_data_holder.h"
#include "game/progression/powerups_upgrade.h"
#include "game/progression/shop_menu.h"
#include "game/schema/pref_keys.h"

namespace content::menu {

namespace {

// ---- Everything the shop sets --------------------------------------------------------------------

// Prices in coins. A run of a minute banks about 100-200 coins, a mission pays 500 and up, a
// loot box 500: a booster costs a couple of runs, the first upgrade (300) a little less.
constexpr int kHeadStartPrice = 500;  // the run's own buy panel asks the same
constexpr int kScoreBoosterPrice = 300;
constexpr int kLootBoxReward = 500;  // coins per box, the same for every box

const std::string kShopTitle = "Shop";
constexpr int kTabSize = 52;
// A Place is a centre and a size in its parent's coordinates. The tabs' centres are 350 apart and
// each is 330 wide, which leaves 20 between neighbours.
constexpr Place kStoreTab{-350, 650, 330, 140};
constexpr Place kUpgradeTab{0, 650, 330, 140};
constexpr Place kBoostTab{350, 650, 330, 140};
// Spans y -680 to 560, so it clears the tabs, whose lower edge is at 580, by 20.
constexpr Place kTabPage{0, -60, 1040, 1240};  // between the tabs and Close

// Sections of a page: cells down the page, each with its title at the top.
constexpr float kSectionWidth = 1000;
constexpr Place kSectionTitle{0, 0, 940, 70};  // y is set from the cell's height
constexpr int kSectionTitleSize = 56;

// Store page.
constexpr Place kLootCell{0, 330, kSectionWidth, 460};
// The count, the hint and the button stack under the title of a 460-high cell. The button's lower
// edge at -218 leaves 12 to the cell's edge at -230, so there is no room to grow downwards.
constexpr Place kLootCount{0, 75, 520, 140};
constexpr int kLootCountSize = 96;
constexpr Place kLootInfo{0, -30, 940, 70};
constexpr Place kLootOpen{0, -148, 460, 140};
// The loot cell ends at y 100, this one runs from 80 to -160 and the next from -200 to -440:
// making one taller means moving the others.
constexpr Place kCoinAdCell{0, -40, kSectionWidth, 240};
constexpr Place kPlayAgainAdCell{0, -320, kSectionWidth, 240};
// Both ad cells share these two places. The line ends at x 120 and the button starts at 160.
constexpr Place kAdLine{-180, -30, 600, 120};
constexpr Place kAdButton{320, -30, 320, 140};

// Upgrade page: one cell per power-up.
constexpr float kUpgradeFirstY = 380, kUpgradePitch = 380, kUpgradeHeight = 340;
// Ends at x 230, clear of the time that starts at 290. The pips are laid out from this same
// rectangle, so they follow when it is moved or resized.
constexpr Place kUpgradeBar{-120, 30, 700, 50};
constexpr Place kUpgradeTime{380, 30, 180, 70};
// On the upgrade button, to its left: it goes with the button when the top level hides it.
constexpr Place kUpgradeCaption{-480, 0, 500, 70};
// The "Max level" text uses this place too, so it stands just where the button was. In the cell's
// coordinates the button starts at x 90 and its caption ends at 50.
constexpr Place kUpgradeButton{280, -90, 380, 140};
constexpr int kMaxLevel = 6;  // the bars' maximum: the top of the level table
// The level as pips over the bar, one per level.
constexpr float kPipGap = 20;
constexpr eng::Color kPipLit{1.0f, 0.82f, 0.18f, 1}, kPipDim{1, 1, 1, 0.18f};

// The coins to spend, on every tab: a pill at the panel's top right.
constexpr Place kBalancePill{290, 810, 440, 110};
// Icon and value are placed from the pill's centre: the icon covers x -205 to -125 and the value
// -110 to 190, inside the pill's 220 either side.
constexpr Place kBalanceIcon{-165, 0, 80, 80};
constexpr Place kBalanceValue{40, 0, 300, 90};
constexpr int kBalanceSize = 56;

// Booster page: one cell per booster.
constexpr Place kHeadStartCell{0, 330, kSectionWidth, 460};
constexpr Place kScoreBoosterCell{0, -170, kSectionWidth, 460};
constexpr Place kBoosterInfo{0, 100, 990, 70};
// The label is right-aligned and ends at x -40, the number left-aligned from 10, so the gap
// between them stays the same however many digits the number has.
constexpr Place kOwnedLabel{-190, 10, 300, 70};
constexpr Place kOwnedValue{180, 10, 340, 80};
constexpr int kOwnedSize = 64;
constexpr Place kBuyButton{-230, -120, 420, 140};
constexpr Place kBoosterAdButton{230, -120, 420, 140};

// On its side (reference 2160x1080): the title, the tabs, the coins and Close along the top, the
// tab page under them across the screen with its cells side by side.
constexpr float kShopTopSide = 450;
// The row fills x -1040 to 1040 of the 2160 across: the title ends at -780, the tabs run from -740
// to 200, the coins from 240 to 680 and Close starts at 740. Widening one means moving its
// neighbours.
constexpr Place kShopTitleSide{-910, kShopTopSide, 260, 140};
constexpr Place kShopStoreTabSide{-590, kShopTopSide, 300, 140};
constexpr Place kShopUpgradeTabSide{-270, kShopTopSide, 300, 140};
constexpr Place kShopBoostTabSide{50, kShopTopSide, 300, 140};
constexpr Place kShopBalancePillSide{460, kShopTopSide, 440, 110};
constexpr Place kShopCloseSide{890, kShopTopSide, 300, 140};
// Its upper edge is at y 360, 20 under the row of tabs, which ends at 380.
constexpr Place kShopTabPageSide{0, -80, 2100, 880};
// A 1000-wide cell centred here covers x 25 to 1025, so the columns are 50 apart and stop 25 short
// of the page's edge at 1050.
constexpr float kShopCellSideX = 525;  // the page's two columns, either side of its middle
constexpr Place kShopLootCellSide{-kShopCellSideX, 0, kSectionWidth, 460};
constexpr Place kShopCoinAdCellSide{kShopCellSideX, 130, kSectionWidth, 240};
constexpr Place kShopPlayAgainAdCellSide{kShopCellSideX, -130, kSectionWidth, 240};
// One place for each row of the table in BuildUpgradePage, in the same order. The loop there steps
// through this array without checking its length, so another power-up needs another entry here.
constexpr Place kShopUpgradeCellsSide[] = {{-kShopCellSideX, 180, kSectionWidth, kUpgradeHeight},
                                           {-kShopCellSideX, -180, kSectionWidth, kUpgradeHeight},
                                           {kShopCellSideX, 180, kSectionWidth, kUpgradeHeight}};
constexpr Place kShopHeadStartCellSide{-kShopCellSideX, 0, kSectionWidth, 460};
constexpr Place kShopScoreBoosterCellSide{kShopCellSideX, 0, kSectionWidth, 460};

// What the shop says.
const std::string kStoreLabel = "Store";
const std::string kUpgradesLabel = "Upgrades";
const std::string kBoostersLabel = "Boosters";
const std::string kLootTitle = "Loot boxes";
// Built from the same constant that LootBoxUI gets as its reward, so the hint and the reward
// change together.
const std::string kLootHint = "Each box holds " + std::to_string(kLootBoxReward) + " coins";
const std::string kOpenLabel = "Open";
const std::string kLootRewardTitle = "Loot box opened!";
const std::string kCoinAdTitle = "Free coins";
const std::string kCoinAdLine = "Watch an ad for coins";
const std::string kPlayAgainAdTitle = "Free play-again coins";
const std::string kPlayAgainAdLine = "Watch an ad for play-again coins";
const std::string kWatchLabel = "Watch ad";
const std::string kUpgradeCaptionText = "Next level for";
const std::string kMaxText = "Max level";
const std::string kHeadStartTitle = "Head start";
const std::string kHeadStartInfo = "20 seconds of glider flight at the start";
const std::string kScoreBoosterTitle = "Score booster";
const std::string kScoreBoosterInfo = "Double score for a run";
const std::string kOwnedText = "Owned:";
const std::string kFreeLabel = "Free (ad)";

// ------------------------------------------------------------------------------------------------

eng::GameObject& Section(eng::GameObject& page, const std::string& name, Place at, Place side,
                         const std::string& title) {
    eng::GameObject& cell = MakeImage(page, name, at, kRowColor, kCard).gameObject();
    PlaceOnSide(cell, side);
    // The title's centre goes 50 below the cell's upper edge: y 180 in a 460-high cell, 70 in a
    // 240-high one. The height used is the upright one, so a cell's side place must keep that
    // height for the title to fit there too.
    Place t = kSectionTitle;
    t.y = at.height / 2 - 50;
    MakeText(cell, "Title", t, title, kSectionTitleSize, kTitleColor).bold = true;
    return cell;
}

// The three pages take up the same area, so just one should be active at a time. BuildStorePanel
// decides which shows first, and the tab buttons ask ShopMenu to change it.
eng::GameObject& Page(eng::GameObject& store, const std::string& name) {
    eng::GameObject& page = MakeImage(store, name, kTabPage, kCellColor, kCard).gameObject();
    PlaceOnSide(page, kShopTabPageSide);
    return page;
}

// Loot boxes and the coins a watched ad gives.
void BuildStorePage(eng::GameObject& store, eng::GameObject& page) {
    eng::GameObject& loot = Section(page, "LootBoxes", kLootCell, kShopLootCellSide, kLootTitle);
    auto& boxes = loot.AddComponent<game::LootBoxUI>();
    boxes.rewardNumber = kLootBoxReward;
    boxes.lootBoxPanel = &loot;
    boxes.lootBoxText = &MakeText(loot, "Count", kLootCount, "0", kLootCountSize, kValueColor);
    boxes.lootBoxText->bold = true;
    boxes.lootBoxInfo = &MakeText(loot, "Info", kLootInfo, kLootHint, kBodySize, kLabelColor);
    boxes.lootBoxOpenButton = &SoundingButton(loot, "Open", kLootOpen, kOpenLabel, kButtonSize, kBuyColor);
    // Capturing boxes by reference reaches the component itself, not the local name, so the
    // callback stays valid after this function returns, for as long as the component lives. The
    // other callbacks in the shop rely on the same rule.
    boxes.lootBoxOpenButton->Bind("LootBoxUI.OpenLootBoxForReward",
                                  [&boxes] { boxes.OpenLootBoxForReward(); });
    eng::Text* amount = nullptr;
    // The popup hangs on the store, not on the page, so it can cover the whole panel. RewardPopup
    // hands its amount label back through the last argument, and that must be set on return
    // because the label is written to straight away.
    boxes.lootBoxRewardPanel = &RewardPopup(
        store, "LootBoxReward", kLootRewardTitle, "LootBoxUI.GivePLayerlootBoxReward",
        [&boxes] { boxes.GivePLayerlootBoxReward(); }, &amount);
    amount->text = std::to_string(kLootBoxReward);
    // The reveal is attached just when the popup has a child named "Box"; renaming that child
    // drops the reveal without an error.
    if (eng::Transform* card = boxes.lootBoxRewardPanel->transform().Find("Box"))
        juice::LootBoxReveal::AddTo(*boxes.lootBoxRewardPanel, card->gameObject(), *amount);

    // The title and line refer to the strings at the top of the file, which outlive the loop. The
    // operation is the name of the ad call, and it is what sets the two buttons apart.
    struct AdRow {
        const char* name;
        Place at, side;
        const std::string& title;
        const std::string& line;
        const char* operation;
    };
    for (const AdRow& r :
         {AdRow{"CoinAd", kCoinAdCell, kShopCoinAdCellSide, kCoinAdTitle, kCoinAdLine, "ShowCoinRewardedAd"},
          AdRow{"PlayAgainAd", kPlayAgainAdCell, kShopPlayAgainAdCellSide, kPlayAgainAdTitle,
                kPlayAgainAdLine, "ShowPlayAgainCoinRewardedAd"}}) {
        eng::GameObject& cell = Section(page, r.name, r.at, r.side, r.title);
        MakeText(cell, "Line", kAdLine, r.line, kBodySize, kLabelColor, eng::TextAnchor::MiddleLeft);
        BindWatchAdButton(SoundingButton(cell, "Watch", kAdButton, kWatchLabel, kButtonSize, kAdColor),
                          r.operation);
    }
}

// Builds the power-up cells from one table of member pointers. Each row names the PowerupsUpgrade
// method and fields of one power-up; the loop creates the widgets and stores them in those fields.
// The component is returned so that BuildStorePanel can bind its refresh to buttons outside this
// page.
game::PowerupsUpgrade& BuildUpgradePage(eng::GameObject& page) {
    auto& upgrades = page.AddComponent<game::PowerupsUpgrade>();
    upgrades.UpgradePanel = &page;
    struct Row {
        const char* name;
        const char* title;
        const char* binding;
        void (game::PowerupsUpgrade::*buy)();
        eng::Slider* game::PowerupsUpgrade::*bar;
        eng::Button* game::PowerupsUpgrade::*button;
        eng::GameObject* game::PowerupsUpgrade::*maxText;
        eng::Text* game::PowerupsUpgrade::*time;
        eng::Text* game::PowerupsUpgrade::*price;
    };
    using U = game::PowerupsUpgrade;
    // All pointers in a row must belong to the same power-up. The compiler checks their types
    // alone, and those are the same in every row, so a mix-up would build and then tie one
    // power-up's widgets to another.
    const Row rows[] = {
        {"Magnet", "Magnet", "PowerupsUpgrade.MangetUpgradeButton", &U::MangetUpgradeButton,
         &U::magnetUpgradeSlider, &U::magnetUpgradeButton, &U::maxUpgradedTextMagnet, &U::magnetTimeText,
         &U::priceTextOfMagnet},
        {"Glider", "Glider", "PowerupsUpgrade.GliderUpgradeButton", &U::GliderUpgradeButton,
         &U::gliderUpgradeSlider, &U::gliderUpgradeButton, &U::maxUpgradedTextGlider, &U::gliderTimeText,
         &U::priceTextOfGlider},
        {"ScoreMultiplier", "Score multiplier", "PowerupsUpgrade.ScoreMultiplierUpgrade",
         &U::ScoreMultiplierUpgrade, &U::scoreMultiplierUpgradeSlider, &U::scoreMultipliersUpgradeButton,
         &U::maxUpgradedTextMult, &U::scoreMultTimeText, &U::priceTextOfScoreMult},
    };
    // Upright places are computed, giving y 380, 0 and -380; side places are read from the array,
    // one step per row.
    float y = kUpgradeFirstY;
    const Place* side = kShopUpgradeCellsSide;
    for (const Row& r : rows) {
        eng::GameObject& cell =
            Section(page, r.name, {0, y, kSectionWidth, kUpgradeHeight}, *side++, r.title);
        y -= kUpgradePitch;
        // The slider sits on a bare rectangle and holds the level as a number; the pips made below
        // are what shows it.
        auto& bar = MakeRect(cell, "Level", kUpgradeBar).AddComponent<eng::Slider>();
        bar.wholeNumbers = true;
        bar.interactable = false;  // shows the level; only a purchase moves it
        bar.SetMaxValue(kMaxLevel);
        // The dot in r.bar binds tighter than .*, so this means upgrades.*(r.bar): the row picks
        // the field and the component holds it.
        upgrades.*r.bar = &bar;
        auto& pips = cell.AddComponent<LevelPips>();
        pips.level = &bar;
        pips.lit = kPipLit;
        pips.dim = kPipDim;
        // The pips and the gaps between them fill the bar exactly: (700 - 20 * 5) / 6 = 100 for
        // each pip.
        const float pip = (kUpgradeBar.width - kPipGap * (kMaxLevel - 1)) / kMaxLevel;
        for (int i = 0; i < kMaxLevel; ++i) {
            // Centres count from the bar's left edge at -470: the first pip is at -420, then one
            // every 120 up to 180, whose right edge at 230 is also the bar's.
            const float x = kUpgradeBar.x - kUpgradeBar.width / 2 + pip / 2 + i * (pip + kPipGap);
            pips.pips.push_back(&MakeImage(cell, "Pip" + std::to_string(i + 1),
                                           {x, kUpgradeBar.y, pip, kUpgradeBar.height}, kPipDim, kRound));
            // For display alone, so a pip must not catch presses.
            pips.pips.back()->raycastTarget = false;
        }
        upgrades.*r.time = &MakeText(cell, "Duration", kUpgradeTime, "", kOwnedSize, kValueColor);
        eng::Button& buy = SoundingButton(cell, "Upgrade", kUpgradeButton, "", kButtonSize, kBuyColor);
        // op is copied out of the row because the table is gone once this function returns. The
        // parentheses around upgrades.*op are needed, since a call binds tighter than .*.
        buy.Bind(r.binding, [&upgrades, op = r.buy] { (upgrades.*op)(); });
        upgrades.*r.button = &buy;
        // The price is the button's own label, created empty and handed to PowerupsUpgrade to
        // fill.
        upgrades.*r.price = &LabelOf(buy);
        MakeText(buy.gameObject(), "Caption", kUpgradeCaption, kUpgradeCaptionText, kBodySize, kLabelColor,
                 eng::TextAnchor::MiddleRight);
        eng::Text& top = MakeText(cell, "MaxLevel", kUpgradeButton, kMaxText, kButtonSize, kTitleColor);
        top.bold = true;
        top.gameObject().SetActive(false);
        // The object is handed over rather than its text, because the notice is switched on and
        // off as a whole. It starts hidden, as it lies over the button.
        upgrades.*r.maxText = &top.gameObject();
    }
    return upgrades;
}

void BuildBoostPage(eng::GameObject& page) {
    auto& boosters = page.AddComponent<game::BuyBoosters>();
    boosters.boostersPanel = &page;
    // The component charges by these prices and the button labels below are made from the same
    // constants, so the labels read "Buy 500" and "Buy 300" and cannot drift from what is set
    // here.
    boosters.headStartPrice = kHeadStartPrice;
    boosters.scoreBoosterPrice = kScoreBoosterPrice;
    struct Row {
        const char* name;
        Place at, side;
        const std::string& title;
        const std::string& info;
        int price;
        const char* binding;
        void (game::BuyBoosters::*buy)();
        eng::Text* game::BuyBoosters::*owned;
        eng::Button* game::BuyBoosters::*button;
        const char* adOperation;
    };
    using B = game::BuyBoosters;
    const Row rows[] = {
        {"HeadStart", kHeadStartCell, kShopHeadStartCellSide, kHeadStartTitle, kHeadStartInfo,
         kHeadStartPrice, "BuyBoosters.BuyHeadStart", &B::BuyHeadStart, &B::headStartNumberText,
         &B::headStartBuyButton, "ShowHeadStartRewardedAd"},
        {"ScoreBooster", kScoreBoosterCell, kShopScoreBoosterCellSide, kScoreBoosterTitle, kScoreBoosterInfo,
         kScoreBoosterPrice, "BuyBoosters.BuyScoreBooster", &B::BuyScoreBooster, &B::scoreBoosterNumberText,
         &B::scoreBoosterBuyButton, "ShowScoreBoosterRewardedAd"},
    };
    for (const Row& r : rows) {
        eng::GameObject& cell = Section(page, r.name, r.at, r.side, r.title);
        MakeText(cell, "Info", kBoosterInfo, r.info, kBodySize, kLabelColor);
        MakeText(cell, "OwnedLabel", kOwnedLabel, kOwnedText, kBodySize, kLabelColor,
                 eng::TextAnchor::MiddleRight);
        boosters.*r.owned =
            &MakeText(cell, "Owned", kOwnedValue, "0", kOwnedSize, kValueColor, eng::TextAnchor::MiddleLeft);
        (boosters.*r.owned)->bold = true;  // a number, in the display face
        eng::Button& buy =
            SoundingButton(cell, "Buy", kBuyButton, "Buy " + std::to_string(r.price), kButtonSize, kBuyColor);
        buy.Bind(r.binding, [&boosters, op = r.buy] { (boosters.*op)(); });
        boosters.*r.button = &buy;
        // Unlike Buy, this button does not go through BuyBoosters: the operation's name alone
        // selects the ad for this booster.
        BindWatchAdButton(
            SoundingButton(cell, "WatchAd", kBoosterAdButton, kFreeLabel, kButtonSize, kAdColor),
            r.adOperation);
    }
}

}  // namespace

// Assembles the shop under the canvas and wires it up. The pages come first because ShopMenu and
// SelectedTab keep pointers to them. The caller's opener is given a callback into this panel, so
// it must not be pressed once the panel is destroyed.
eng::GameObject& BuildStorePanel(eng::GameObject& canvas, eng::Button& opener) {
    eng::GameObject& store = Panel(canvas, "StorePanel", kShopTitle, kShopTitleSide, kShopCloseSide);
    store.AddComponent<game::PersistentDataHolder>();
    auto& shop = store.AddComponent<game::ShopMenu>();
    shop.storePanel = &Page(store, "StorePage");
    shop.upgradePanel = &Page(store, "UpgradePage");
    shop.boostPanel = &Page(store, "BoostPage");
    game::PowerupsUpgrade& upgrades = BuildUpgradePage(*shop.upgradePanel);
    BuildBoostPage(*shop.boostPanel);
    // The Store page is left active, which makes it the tab that shows first.
    shop.upgradePanel->SetActive(false);
    shop.boostPanel->SetActive(false);
    eng::Image& balance = MakeImage(store, "Balance", kBalancePill, kCellColor, kPill);
    balance.raycastTarget = false;
    PlaceOnSide(balance.gameObject(), kShopBalancePillSide);
    MakeIcon(balance.gameObject(), "Icon", kBalanceIcon, kIconCoin);
    eng::Text& coins = MakeText(balance.gameObject(), "Value", kBalanceValue, "0", kBalanceSize, kValueColor,
                                eng::TextAnchor::MiddleLeft);
    coins.bold = true;
    // The key selects the saved coin count for this label; the "0" above is just its starting
    // text. The rolling counter goes on the same object, next to the text it works with.
    coins.gameObject().AddComponent<StoredNumber>().key = game::keys::InGameCurrency;
    coins.gameObject().AddComponent<RollingCounter>();
    eng::Button& storeTab = SoundingButton(store, "StoreTab", kStoreTab, kStoreLabel, kTabSize, kTabColor);
    storeTab.Bind("ShopMenu.SwitchToStorePanel", [&shop] { shop.SwitchToStorePanel(); });
    PlaceOnSide(storeTab.gameObject(), kShopStoreTabSide);
    eng::Button& upgradeTab =
        SoundingButton(store, "UpgradeTab", kUpgradeTab, kUpgradesLabel, kTabSize, kTabColor);
    upgradeTab.Bind("ShopMenu.SwitchToUpgradePanel", [&shop] { shop.SwitchToUpgradePanel(); });
    PlaceOnSide(upgradeTab.gameObject(), kShopUpgradeTabSide);
    // The panel refreshes only when asked: coins earned since it last showed count now.
    upgradeTab.Bind("PowerupsUpgrade.UpdateAllUpgradesUI", [&upgrades] { upgrades.UpdateAllUpgradesUI(); });
    // The opener gets the same refresh as the tab, so the levels and prices are brought up to date
    // even when the tab itself is not pressed.
    opener.Bind("PowerupsUpgrade.UpdateAllUpgradesUI", [&upgrades] { upgrades.UpdateAllUpgradesUI(); });
    eng::Button& boostTab = SoundingButton(store, "BoostTab", kBoostTab, kBoostersLabel, kTabSize, kTabColor);
    boostTab.Bind("ShopMenu.SwitchToBoostPanel", [&shop] { shop.SwitchToBoostPanel(); });
    PlaceOnSide(boostTab.gameObject(), kShopBoostTabSide);
    // Pairs each tab button with its page, so a new tab needs an entry here as well as its binding
    // to ShopMenu.
    store.AddComponent<SelectedTab>().tabs = {
        {&storeTab, shop.storePanel}, {&upgradeTab, shop.upgradePanel}, {&boostTab, shop.boostPanel}};
    // Built last so the popup lies over the pages.
    BuildStorePage(store, *shop.storePanel);
    return store;
}

}  // namespace content::menu
