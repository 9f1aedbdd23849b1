// The booster offers of a run: the head-start and score-booster buttons shown for five seconds
// from the run's start (and after each continue), and the buy panels they open when the stock is
// empty: buy for coins, watch an ad, or close.
#include <string>

#include "content/ads/ad_scenes.h"
#include "content/hud/run_hud_parts.h"
#include "content/ui/hud_palette.h"
#include "content/ui/landscape_layout.h"
#include "content/ui/landscape_place.h"
#include "content/ui/panel_motion.h"
#include "content/ui/ui_theme.h"
#include "content/ui/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/scene/animator.h"
#include "engine/ui/button_shortcut.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/boosters/disabling_head_start.h"
#include "game/boosters/disabling_score_booster.h"
#include "game/boosters/head_start.h"
#include "game/boosters/score_boster.h"
#include "game/progression/currency_ui_manager.h"
#include "game/run/game_manager.h"

namespace content {

namespace {

using eng::Color;
using ui::Place;

// ---- Everything the booster offers set ----------------------------------------------------------
// Canvas units, reference 1080x1920; offsets from the screen's centre.

// Prices in coins. A good run banks 100 to 200 coins: a head start (20 s of safe flight over
// everything) costs about three of them, the score booster (double score for the whole run) two.
constexpr int kHeadStartPrice = 500;
constexpr int kScoreBoosterPrice = 300;

// The offers sit low on the screen, clear of the centre where the player swipes.
constexpr Place kHeadStartOffer{-250, -640, 420, 220};
constexpr Place kScoreBoosterOffer{250, -640, 420, 220};
// On a screen on its side, low in the middle, clear of the corners' counters.
constexpr Place kHeadStartOfferSide{-250, -360, 420, 220};
constexpr Place kScoreBoosterOfferSide{250, -360, 420, 220};
constexpr Place kOfferLabel{45, 40, 310, 90};
constexpr Place kOfferIcon{-150, 40, 84, 84};
constexpr Place kOfferCount{0, -55, 400, 90};
constexpr int kOfferLabelSize = 52;
constexpr int kOfferCountSize = 64;
constexpr Color kHeadStartColor{0.95f, 0.60f, 0.10f, 1};
constexpr Color kScoreBoosterColor{0.55f, 0.30f, 0.90f, 1};
// They slide in from beyond the screen's edge in this long.
constexpr float kOfferSlide = 800;
constexpr float kOfferSlideSeconds = 0.35f;

// The buy panels.
constexpr Place kBuyBox{0, 0, 900, 1150};
constexpr Place kBuyTitle{0, 430, 800, 130};
constexpr Place kBuyWhat{0, 300, 820, 100};
constexpr Place kBalanceLabel{-150, 190, 400, 90};
constexpr Place kBalanceValue{210, 190, 280, 90};
constexpr Place kBuyButton{0, 20, 640, 170};
constexpr Place kAdButton{0, -180, 640, 170};
constexpr Place kCloseButton{0, -380, 640, 170};
// The offers' own keys and pad buttons.
constexpr eng::KeyCode kHeadStartKey = eng::KeyCode::Alpha1;
constexpr eng::PadButton kHeadStartPad = eng::PadButton::X;
constexpr eng::KeyCode kScoreBoosterKey = eng::KeyCode::Alpha2;
constexpr eng::PadButton kScoreBoosterPad = eng::PadButton::Y;
constexpr int kOfferTitleSize = 88;
constexpr float kOfferSideBySideOffset = 470;  // on a screen on its side, the panel's halves' centres
constexpr int kTextSize = 50;
constexpr int kOfferButtonSize = 60;

// -------------------------------------------------------------------------------------------------

eng::Button& PanelButton(eng::GameObject& parent, const std::string& name, Place at, const std::string& label,
                         Color color) {
    eng::Button& button = ui::MakeButton(parent, name, at, label, kOfferButtonSize, color, ui::kButtonLabel);
    ui::BindTapSound(button);
    return button;
}

// The offer: one button with its name and the stock (or "GET"); its own object is what the run's
// start list shows, and what its disabling step takes away again.
eng::Button& Offer(eng::GameObject& inGame, const std::string& name, Place at, Place side,
                   const std::string& label, Color color, const std::string& icon, eng::Text*& count) {
    // Each slides in from its own side of the screen.
    const float fromSide = at.x < 0 ? -kOfferSlide : kOfferSlide;
    eng::Button& button = ui::MakeButton(inGame, name, at, "", kOfferLabelSize, color, ui::kButtonLabel);
    ui::BindTapSound(button);
    ui::MakeIcon(button.gameObject(), "Icon", kOfferIcon, icon);
    ui::MakeText(button.gameObject(), "Label", kOfferLabel, label, kOfferLabelSize, ui::kButtonLabel);
    count = &ui::MakeText(button.gameObject(), "Count", kOfferCount, "GET", kOfferCountSize, ui::kTitleColor);
    auto& motion = button.gameObject().AddComponent<ui::PanelMotion>();
    motion.slide = ui::PanelMotion::Slide::Itself;
    motion.slideFrom = {fromSide, 0};
    motion.inSeconds = kOfferSlideSeconds;
    button.gameObject().AddComponent<ui::LandscapePlace>().landscape = side;
    button.gameObject().SetActive(false);
    return button;
}

struct BuyPanel {
    eng::GameObject* panel = nullptr;
    eng::Button* buy = nullptr;
    eng::Button* ad = nullptr;
    eng::Button* close = nullptr;
    eng::Text* balance = nullptr;
};

BuyPanel MakeBuyPanel(eng::GameObject& canvas, const std::string& name, const std::string& title,
                      const std::string& what, int price, const ui::HudPalette& look) {
    BuyPanel p;
    eng::GameObject& screen = ui::MakeFill(canvas, name);
    screen.AddComponent<eng::Image>().color = ui::kHudDim;
    ui::MakeImage(screen, "Box", kBuyBox, look.box, ui::kCard);
    ui::MakeText(screen, "Title", kBuyTitle, title, kOfferTitleSize, ui::kTitleColor);
    ui::MakeText(screen, "What", kBuyWhat, what, kTextSize, ui::kValueColor);
    ui::MakeText(screen, "BalanceLabel", kBalanceLabel, "Your coins", kTextSize, ui::kValueColor);
    p.balance = &ui::MakeText(screen, "Balance", kBalanceValue, "0", kTextSize, ui::kCoinText);
    p.buy = &PanelButton(screen, "Buy", kBuyButton, "Buy for " + std::to_string(price), ui::kPlayColor);
    p.ad = &PanelButton(screen, "WatchAd", kAdButton, "Watch an ad", ui::kChooserColor);
    p.close = &PanelButton(screen, "Close", kCloseButton, "No, thanks", ui::kCloseColor);
    auto& scope = screen.AddComponent<eng::FocusScope>();
    scope.first = p.buy;
    scope.back = p.close;
    screen.AddComponent<ui::PanelMotion>();
    auto& layout = screen.AddComponent<ui::LandscapeLayout>();
    layout.columnOffset = kOfferSideBySideOffset;
    layout.box = screen.transform().Find("Box")->gameObject().GetComponent<eng::RectTransform>();
    screen.SetActive(false);
    p.panel = &screen;
    return p;
}

}  // namespace

void BuildBoosterOffers(eng::GameObject& canvas, eng::GameObject& inGame, game::GameManager& gm,
                        const ui::HudPalette& look) {
    eng::GameObject& boosters = eng::GameObject::Create("Boosters");
    auto& headStart = boosters.AddComponent<game::HeadStart>();
    auto& scoreBooster = boosters.AddComponent<game::ScoreBoster>();
    headStart.buyPrice = kHeadStartPrice;
    scoreBooster.buyPrice = kScoreBoosterPrice;

    // ---- Head start ----
    eng::Button& headStartButton =
        Offer(inGame, "HeadStart", kHeadStartOffer, kHeadStartOfferSide, "Head start", kHeadStartColor,
              ui::kIconHeadStart, headStart.headStartNumberText);
    headStartButton.Bind("HeadStart.HeadStartGo", [h = &headStart] { h->HeadStartGo(); });
    headStart.headStartButton = &headStartButton;
    headStartButton.gameObject().AddComponent<game::DisablingHeadStart>().headStartAnimator =
        &headStartButton.gameObject().AddComponent<eng::Animator>();

    // ---- Score booster ----
    eng::Button& scoreButton =
        Offer(inGame, "ScoreBooster", kScoreBoosterOffer, kScoreBoosterOfferSide, "Score x2",
              kScoreBoosterColor, ui::kIconScoreBooster, scoreBooster.scoreBosterNumberText);
    scoreButton.Bind("ScoreBoster.ScoreBost", [s = &scoreBooster] { s->ScoreBost(); });
    scoreBooster.scoreBosterButton = &scoreButton;
    scoreButton.gameObject().AddComponent<game::DisablingScoreBooster>().scoreBosterAnimator =
        &scoreButton.gameObject().AddComponent<eng::Animator>();

    gm.objectsToEnableWhenGameStarts = {&headStartButton.gameObject(), &scoreButton.gameObject()};
    // Keys of their own, so a player on the keys or the pad can take an offer while steering.
    auto& headStartKey = boosters.AddComponent<eng::ButtonShortcut>();
    headStartKey.key = kHeadStartKey;
    headStartKey.pad = kHeadStartPad;
    headStartKey.button = &headStartButton;
    auto& scoreKey = boosters.AddComponent<eng::ButtonShortcut>();
    scoreKey.key = kScoreBoosterKey;
    scoreKey.pad = kScoreBoosterPad;
    scoreKey.button = &scoreButton;

    // ---- The buy panels, above everything of the run ----
    BuyPanel hs = MakeBuyPanel(canvas, "HeadStartBuyPanel", "Head start", "20 seconds of glider flight",
                               kHeadStartPrice, look);
    hs.buy->Bind("HeadStart.BuyHeadStart", [h = &headStart] { h->BuyHeadStart(); });
    BindWatchAdButton(*hs.ad, "ShowFreeHeadStartRewardedAd");
    hs.close->Bind("HeadStart.CloseHeadStartBuyPanel", [h = &headStart] { h->CloseHeadStartBuyPanel(); });
    headStart.headStartBuyPanel = hs.panel;
    headStart.headStartBuyButton = hs.buy;
    // The head start has no balance text of its own.
    hs.panel->AddComponent<game::CurrencyUIManager>().gemCoinText = hs.balance;

    BuyPanel sb = MakeBuyPanel(canvas, "ScoreBoosterBuyPanel", "Score booster", "Double score for this run",
                               kScoreBoosterPrice, look);
    sb.buy->Bind("ScoreBoster.BuyScoreBooster", [s = &scoreBooster] { s->BuyScoreBooster(); });
    BindWatchAdButton(*sb.ad, "ShowFreeScoreBoosterRewardedAd");
    sb.close->Bind("ScoreBoster.CloseScoreBoosterBuyPanel",
                   [s = &scoreBooster] { s->CloseScoreBoosterBuyPanel(); });
    scoreBooster.scoreBosterBuyPanel = sb.panel;
    scoreBooster.scoreBoosterBuyButton = sb.buy;
    scoreBooster.testNumOfCurrency = sb.balance;
}

}  // namespace content
