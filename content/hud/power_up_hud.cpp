// The power-ups on the run's HUD: a countdown slider per power-up while it runs, the three mission
// counters, and the managers of the power-ups, loot boxes and play-again coins.
#include <string>

#include "content/hud/run_hud_parts.h"
#include "content/ui/ui_theme.h"
#include "content/ui/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/pickups/loot_box_manager.h"
#include "game/pickups/play_again_coin_manager.h"
#include "game/pickups/power_up_manager.h"
#include "game/progression/currency_ui_manager.h"

namespace content {

namespace {

using eng::Color;
using ui::Place;

// ---- Everything the power-up HUD sets ---------------------------------------------------------
// Canvas units, reference 1080x1920; offsets from the corner each keeps to.

// The sliders stack down the left side under the score, in the manager's order.
constexpr float kSliderX = 320, kSliderTopY = -330, kSliderStep = 80;
constexpr float kSliderWidth = 300, kSliderHeight = 40;
constexpr float kSliderLabelGap = 15;  // between the label and its slider, on the left
constexpr float kSliderLabelWidth = 130;
constexpr int kSliderLabelSize = 40;
constexpr Color kMagnetColor{1.0f, 0.35f, 0.35f, 1};
constexpr Color kGliderColor{1.0f, 0.90f, 0.30f, 1};
constexpr Color kMultiplierColor{0.80f, 0.50f, 1.0f, 1};

// Mission counters along the bottom-left, the play-again coin stock bottom-right.
constexpr float kCounterY = 60, kCounterHeight = 70;
constexpr Place kMagnetsTaken{150, kCounterY, 250, kCounterHeight, ui::kBottomLeft};
constexpr Place kGlidersTaken{410, kCounterY, 250, kCounterHeight, ui::kBottomLeft};
constexpr Place kMultipliersTaken{670, kCounterY, 250, kCounterHeight, ui::kBottomLeft};
constexpr Place kPlayAgainStock{-140, kCounterY, 250, kCounterHeight, ui::kBottomRight};
constexpr int kCounterSize = 36;
constexpr float kCounterCaptionWidth = 0.72f;  // of the counter's place, the rest is the number
constexpr Color kStockColor{0.45f, 1.0f, 0.55f, 1};

struct Row {
    const char* name;
    const char* label;
    Color color;
};
constexpr Row kRows[] = {{"GliderSlider", "Glider", kGliderColor},
                         {"MagnetSlider", "Magnet", kMagnetColor},
                         {"MultiplierSlider", "x3", kMultiplierColor}};

// -------------------------------------------------------------------------------------------------

eng::Slider& CountdownSlider(eng::GameObject& parent, int row) {
    const Row& r = kRows[row];
    Place at{kSliderX, kSliderTopY - row * kSliderStep, kSliderWidth, kSliderHeight, ui::kTopLeft};
    eng::GameObject& object = ui::MakeRect(parent, r.name, at);
    auto& slider = object.AddComponent<eng::Slider>();
    slider.interactable = false;
    ui::MakeText(
        object, "Label",
        {-(kSliderWidth + kSliderLabelWidth) / 2 - kSliderLabelGap, 0, kSliderLabelWidth, kSliderHeight},
        r.label, kSliderLabelSize, r.color, eng::TextAnchor::MiddleRight);
    object.SetActive(false);  // shown while its power-up runs
    return slider;
}

// A caption and its number side by side in one place; returns the number's text.
eng::Text& Counter(eng::GameObject& parent, const std::string& name, Place at, const std::string& caption,
                   Color color) {
    const float captionWidth = at.width * kCounterCaptionWidth;
    const float numberWidth = at.width - captionWidth;
    ui::MakeText(parent, name + "Label",
                 {at.x - at.width / 2 + captionWidth / 2, at.y, captionWidth, at.height, at.anchor}, caption,
                 kCounterSize, color, eng::TextAnchor::MiddleRight);
    return ui::MakeText(parent, name,
                        {at.x + at.width / 2 - numberWidth / 2, at.y, numberWidth, at.height, at.anchor}, "0",
                        kCounterSize, color, eng::TextAnchor::MiddleLeft);
}

}  // namespace

void BuildPowerUpHud(eng::GameObject& inGame) {
    eng::GameObject& managers = eng::GameObject::Create("PowerUpManager");
    auto& power = managers.AddComponent<game::PowerUpManager>();
    managers.AddComponent<game::LootBoxManager>();
    managers.AddComponent<game::PlayAgainCoinManager>();

    power.gliderPowerUpSlider = &CountdownSlider(inGame, 0);
    power.magnetSlider = &CountdownSlider(inGame, 1);
    power.scoreMultiplierSlider = &CountdownSlider(inGame, 2);

    power.magnetTakeNumText = &Counter(inGame, "MagnetTakeNum", kMagnetsTaken, "Magnets ", kMagnetColor);
    power.gliderTakeNumText = &Counter(inGame, "GliderTakeNum", kGlidersTaken, "Gliders ", kGliderColor);
    power.scoreMultiplierTakenNumText =
        &Counter(inGame, "ScoreMultiplierTakenNum", kMultipliersTaken, "Triples ", kMultiplierColor);
    auto& stock = inGame.AddComponent<game::CurrencyUIManager>();
    stock.playAgainCoinText = &Counter(inGame, "PlayAgainCoins", kPlayAgainStock, "Continues ", kStockColor);
}

}  // namespace content
