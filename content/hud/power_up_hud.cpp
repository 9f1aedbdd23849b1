// The power-ups on the run's HUD: a countdown slider per power-up while it runs, the three mission
// counters, and the managers of the power-ups, loot boxes and play-again coins.
#include <string>

#include "content/hud/run_hud_parts.h"
#include "content/hud/time_left.h"
#include "content/juice/mission_flash.h"
#include "content/ui/hud_palette.h"
#include "content/ui/ui_theme.h"
#include "content/ui/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/pickups/loot_box_manager.h"
#include "game/pickups/play_again_coin_manager.h"
#include "game/pickups/power_up_manager.h"
#include "game/progression/currency_ui_manager.h"
#include "game/schema/pref_keys.h"

namespace content {

namespace {

using eng::Color;
using ui::Place;

// ---- Everything the power-up HUD sets ---------------------------------------------------------
// Canvas units, reference 1080x1920; offsets from the corner each keeps to.

// The sliders stack down the left side under the score, in the manager's order: the power-up's
// icon, its name, the bar and the seconds left.
constexpr float kSliderX = 380, kSliderTopY = -340, kSliderStep = 90;
constexpr float kSliderWidth = 240, kSliderHeight = 36;
constexpr float kSliderLabelGap = 15;  // between the label and its slider, on the left
constexpr float kSliderLabelWidth = 140;
constexpr int kSliderLabelSize = 36;
constexpr float kSliderIcon = 64;
constexpr Place kSecondsLeft{kSliderWidth / 2 + 60, 0, 100, 60};  // from the slider's centre
constexpr int kSecondsSize = 40;
// The head start's clock, in the same column: shown while its flight lasts.
constexpr Place kHeadStartClock{kSliderX - 40, kSliderTopY - 3 * kSliderStep - 20, 440, 90, ui::kTopLeft};
const std::string kHeadStartCaption = "Head start";
constexpr Color kMagnetColor{1.0f, 0.35f, 0.35f, 1};
constexpr Color kGliderColor{1.0f, 0.90f, 0.30f, 1};
constexpr Color kMultiplierColor{0.80f, 0.50f, 1.0f, 1};

// Mission counters along the bottom-left, the play-again coin stock bottom-right: each its icon,
// its name small over its number.
constexpr float kCounterY = 64, kCounterHeight = 90;
constexpr Place kMagnetsTaken{145, kCounterY, 250, kCounterHeight, ui::kBottomLeft};
constexpr Place kGlidersTaken{405, kCounterY, 250, kCounterHeight, ui::kBottomLeft};
constexpr Place kMultipliersTaken{665, kCounterY, 250, kCounterHeight, ui::kBottomLeft};
constexpr Place kPlayAgainStock{-140, kCounterY, 250, kCounterHeight, ui::kBottomRight};
constexpr int kPowerUpCounterSize = 38;
constexpr int kPowerUpCounterCaptionSize = 30;
constexpr float kCounterIcon = 44;
constexpr Color kStockColor{0.45f, 1.0f, 0.55f, 1};

struct Row {
    const char* name;
    const char* label;
    Color color;
    const std::string& icon;
};
const Row kRows[] = {{"GliderSlider", "Glider", kGliderColor, ui::kIconGlider},
                     {"MagnetSlider", "Magnet", kMagnetColor, ui::kIconMagnet},
                     {"MultiplierSlider", "x3", kMultiplierColor, ui::kIconMultiplier}};

eng::Text& Outlined(eng::Text& t) {
    t.outline = ui::kOutline;
    return t;
}

// -------------------------------------------------------------------------------------------------

eng::Slider& CountdownSlider(eng::GameObject& parent, int row) {
    const Row& r = kRows[row];
    Place at{kSliderX, kSliderTopY - row * kSliderStep, kSliderWidth, kSliderHeight, ui::kTopLeft};
    eng::GameObject& object = ui::MakeRect(parent, r.name, at);
    auto& slider = object.AddComponent<eng::Slider>();
    slider.interactable = false;
    const float labelX = -(kSliderWidth + kSliderLabelWidth) / 2 - kSliderLabelGap;
    Outlined(ui::MakeText(object, "Label", {labelX, 0, kSliderLabelWidth, kSliderHeight + 10}, r.label,
                          kSliderLabelSize, r.color, eng::TextAnchor::MiddleRight));
    ui::MakeIcon(object, "Icon",
                 {labelX - kSliderLabelWidth / 2 - kSliderIcon / 2 - 4, 0, kSliderIcon, kSliderIcon}, r.icon);
    eng::Text& seconds = Outlined(ui::MakeText(object, "TimeLeft", kSecondsLeft, "", kSecondsSize, r.color,
                                               eng::TextAnchor::MiddleLeft));
    seconds.bold = true;
    seconds.gameObject().AddComponent<TimeLeft>().slider = &slider;
    object.SetActive(false);  // shown while its power-up runs
    return slider;
}

// A caption and its number side by side in one place; returns the number's text.
eng::Text& Counter(eng::GameObject& parent, const std::string& name, Place at, const std::string& caption,
                   Color color, const std::string& icon) {
    const float textWidth = at.width - kCounterIcon - 6;
    const float textX = at.x + at.width / 2 - textWidth / 2;
    ui::MakeIcon(parent, name + "Icon",
                 {at.x - at.width / 2 + kCounterIcon / 2, at.y, kCounterIcon, kCounterIcon, at.anchor}, icon);
    Outlined(ui::MakeText(parent, name + "Label", {textX, at.y + 24, textWidth, 38, at.anchor}, caption,
                          kPowerUpCounterCaptionSize, color, eng::TextAnchor::MiddleLeft));
    eng::Text& number = Outlined(ui::MakeText(parent, name, {textX, at.y - 18, textWidth, 46, at.anchor}, "0",
                                              kPowerUpCounterSize, color, eng::TextAnchor::MiddleLeft));
    number.bold = true;
    return number;
}

}  // namespace

void BuildPowerUpHud(eng::GameObject& inGame, const ui::HudPalette& look) {
    eng::GameObject& managers = eng::GameObject::Create("PowerUpManager");
    auto& power = managers.AddComponent<game::PowerUpManager>();
    managers.AddComponent<game::LootBoxManager>();
    managers.AddComponent<game::PlayAgainCoinManager>();

    power.gliderPowerUpSlider = &CountdownSlider(inGame, 0);
    power.magnetSlider = &CountdownSlider(inGame, 1);
    power.scoreMultiplierSlider = &CountdownSlider(inGame, 2);

    power.magnetTakeNumText =
        &Counter(inGame, "MagnetTakeNum", kMagnetsTaken, "Magnets ", kMagnetColor, ui::kIconMagnet);
    power.gliderTakeNumText =
        &Counter(inGame, "GliderTakeNum", kGlidersTaken, "Gliders ", kGliderColor, ui::kIconGlider);
    power.scoreMultiplierTakenNumText = &Counter(inGame, "ScoreMultiplierTakenNum", kMultipliersTaken,
                                                 "Triples ", kMultiplierColor, ui::kIconMultiplier);
    // Each flashes when a run brings it to its mission's target.
    juice::MissionFlash::AddTo(*power.magnetTakeNumText, game::keys::MagnetSliderMaxValue);
    juice::MissionFlash::AddTo(*power.gliderTakeNumText, game::keys::GliderSliderMaxValue);
    juice::MissionFlash::AddTo(*power.scoreMultiplierTakenNumText, game::keys::ScoreMultiplierSliderMaxValue);
    auto& stock = inGame.AddComponent<game::CurrencyUIManager>();
    stock.playAgainCoinText =
        &Counter(inGame, "PlayAgainCoins", kPlayAgainStock, "Continues ", kStockColor, ui::kIconPlayAgain);

    // The head start's clock: its own object stays on to watch the flight; the pill shows during it.
    eng::GameObject& clock = ui::MakeRect(inGame, "HeadStartClock", kHeadStartClock);
    eng::GameObject& pill =
        ui::MakeImage(clock, "Pill", {0, 0, kHeadStartClock.width, kHeadStartClock.height}, look.pill,
                      ui::kPill)
            .gameObject();
    pill.GetComponent<eng::Image>()->raycastTarget = false;
    const float half = kHeadStartClock.width / 2;
    ui::MakeIcon(pill, "Icon", {-half + 50, 0, 70, 70}, ui::kIconHeadStart);
    Outlined(
        ui::MakeText(pill, "Label", {-20, 0, 200, 60}, kHeadStartCaption, kSliderLabelSize, kGliderColor));
    eng::Text& left =
        Outlined(ui::MakeText(pill, "TimeLeft", {half - 80, 0, 130, 60}, "", kSecondsSize, kGliderColor));
    left.bold = true;
    auto& watch = clock.AddComponent<TimeLeft>();
    watch.headStart = true;
    watch.shownWhileFlying = &pill;
    watch.text = &left;
    pill.SetActive(false);
}

}  // namespace content
