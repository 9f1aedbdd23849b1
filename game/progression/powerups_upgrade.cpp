/*
 * Runs three upgrade rows from one table of member pointers. Each row's slider holds its level:
 * Start loads it from the store, UpdateUI derives the duration, price, texts and button state from
 * it, and Upgrade raises it by one and pays. Upgrade charges the price that the last UpdateUI left
 * in the row's member, so a row must be drawn before it can be bought. A purchase redraws all
 * three rows, because the lower balance may put the other upgrades out of reach.
 */
#include "game/progression/powerups_upgrade.h"

#include <cstdint>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/wiring.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"
#include "game/schema/pref_keys.h"
#include "game/settings/accessibility.h"

namespace game {

// One power-up's members and its level key.
struct PowerupsUpgrade::Row {
    const char* levelKey;
    // Pointers to members, resolved with this->* on the instance in use; the widgets behind them
    // may be null.
    eng::Slider* PowerupsUpgrade::*slider;
    eng::Button* PowerupsUpgrade::*button;
    eng::GameObject* PowerupsUpgrade::*maxText;
    eng::Text* PowerupsUpgrade::*timeText;
    eng::Text* PowerupsUpgrade::*priceText;
    // UpdateUI writes both numbers; Upgrade reads the price back as the amount to charge.
    int PowerupsUpgrade::*duration;
    int PowerupsUpgrade::*price;
};

// The order is fixed: the button handlers and the single-row updates address glider as 0, magnet
// as 1 and score multiplier as 2.
const PowerupsUpgrade::Row PowerupsUpgrade::kRows[3] = {
    {keys::GliderUpgradeValue, &PowerupsUpgrade::gliderUpgradeSlider, &PowerupsUpgrade::gliderUpgradeButton,
     &PowerupsUpgrade::maxUpgradedTextGlider, &PowerupsUpgrade::gliderTimeText,
     &PowerupsUpgrade::priceTextOfGlider, &PowerupsUpgrade::durationOnGlider,
     &PowerupsUpgrade::gliderUpgradePrice},
    {keys::MagnetUpgradeValue, &PowerupsUpgrade::magnetUpgradeSlider, &PowerupsUpgrade::magnetUpgradeButton,
     &PowerupsUpgrade::maxUpgradedTextMagnet, &PowerupsUpgrade::magnetTimeText,
     &PowerupsUpgrade::priceTextOfMagnet, &PowerupsUpgrade::durationOfMagnet,
     &PowerupsUpgrade::magnetUpgradePrice},
    {keys::ScoreMultiplierUpgradeValue, &PowerupsUpgrade::scoreMultiplierUpgradeSlider,
     &PowerupsUpgrade::scoreMultipliersUpgradeButton, &PowerupsUpgrade::maxUpgradedTextMult,
     &PowerupsUpgrade::scoreMultTimeText, &PowerupsUpgrade::priceTextOfScoreMult,
     &PowerupsUpgrade::durationOfScoreMultiplier, &PowerupsUpgrade::scoreMultUpgradePrice},
};

int PowerupsUpgrade::UpgradePrice(int level) {
    // Doubling per level, except 4800 to 8800 between levels 4 and 5.
    static constexpr int prices[] = {300, 600, 1200, 2400, 4800, 8800, 17600};
    // The bound 6 is the last index of the table, so a change in the number of prices must change
    // it too. Levels -1 and 7 both give 300.
    if (level < 0 || level > 6) return prices[0];
    return prices[level];
}

void PowerupsUpgrade::Start() {
    // The sliders are filled before the rows are drawn, as UpdateUI takes the level from the
    // slider and not from the store.
    for (const Row& r : kRows)
        if (eng::Slider* s = this->*r.slider)
            s->SetValue(static_cast<float>(keys::StoredUpgradeLevel(r.levelKey)));
    UpdateGliderUI();
    UpdateMagnetUI();
    UpdateMultUI();
}

// Each row's slider, button, texts and "max" label: the panel shows nothing of a row without them.
void PowerupsUpgrade::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(gliderUpgradeSlider, "PowerupsUpgrade.gliderUpgradeSlider")
        .Require(gliderUpgradeButton, "PowerupsUpgrade.gliderUpgradeButton")
        .Require(maxUpgradedTextGlider, "PowerupsUpgrade.maxUpgradedTextGlider")
        .Require(gliderTimeText, "PowerupsUpgrade.gliderTimeText")
        .Require(priceTextOfGlider, "PowerupsUpgrade.priceTextOfGlider")
        .Require(magnetUpgradeSlider, "PowerupsUpgrade.magnetUpgradeSlider")
        .Require(magnetUpgradeButton, "PowerupsUpgrade.magnetUpgradeButton")
        .Require(maxUpgradedTextMagnet, "PowerupsUpgrade.maxUpgradedTextMagnet")
        .Require(magnetTimeText, "PowerupsUpgrade.magnetTimeText")
        .Require(priceTextOfMagnet, "PowerupsUpgrade.priceTextOfMagnet")
        .Require(scoreMultiplierUpgradeSlider, "PowerupsUpgrade.scoreMultiplierUpgradeSlider")
        .Require(scoreMultipliersUpgradeButton, "PowerupsUpgrade.scoreMultipliersUpgradeButton")
        .Require(maxUpgradedTextMult, "PowerupsUpgrade.maxUpgradedTextMult")
        .Require(scoreMultTimeText, "PowerupsUpgrade.scoreMultTimeText")
        .Require(priceTextOfScoreMult, "PowerupsUpgrade.priceTextOfScoreMult");
}

void PowerupsUpgrade::UpdateUI(const Row& r) {
    eng::Slider* slider = this->*r.slider;
    if (!slider) return;
    // Only the exact levels 1 to 6 have rows of their own; anything else is the level-0 row.
    const float value = slider->value();
    // A value of 2.5 matches none of the levels and stays at 0.
    int level = 0;
    for (int l = 1; l <= 6; ++l)
        if (value == static_cast<float>(l)) level = l;
    this->*r.duration = static_cast<int>(keys::UpgradeDuration(level));
    // The price is for the step to the next level: at level 3 the row shows 2400, the cost of
    // reaching level 4.
    this->*r.price = UpgradePrice(level);
    if (eng::Text* t = this->*r.priceText) t->text = std::to_string(this->*r.price);
    if (eng::Text* t = this->*r.timeText) t->text = std::to_string(this->*r.duration) + "s";
    eng::Button* button = this->*r.button;
    // At the top level the button gives way to the "max" label. Nothing here reverses that, since
    // Upgrade only raises levels.
    if (value >= slider->maxValue()) {
        if (button) button->gameObject().SetActive(false);
        if (eng::GameObject* top = this->*r.maxText) top->SetActive(true);
    }
    // A balance equal to the price is enough: at level 1, 600 enables the button and 599 does not.
    if (button)
        button->interactable =
            eng::PlayerPrefs::GetInt(keys::InGameCurrency, keys::IntDefault) >= this->*r.price;
}

void PowerupsUpgrade::Upgrade(const Row& r) {
    eng::Slider* slider = this->*r.slider;
    if (!slider) return;
    // The slider moves first because the level to store is read back from it, which also keeps the
    // stored level within the slider's maximum.
    slider->SetValue(slider->value() + 1);
    {
        // The new level and the payment share one transaction, so that neither is kept without the
        // other.
        eng::PlayerPrefs::Transaction purchase;
        eng::PlayerPrefs::SetInt(r.levelKey, static_cast<int>(slider->value()));
        // The price of the level before this one; the button's interactable state is the guard.
        eng::PlayerPrefs::AddInt(keys::InGameCurrency, -static_cast<std::int64_t>(this->*r.price));
        AudioManager::Play("Purchase");
    }
    Accessibility::Pulse();
    // The redraw must follow the payment, because it replaces the row's price. Going from level 1
    // to 2 charges 600 and then shows 1200; redrawing first would charge 1200.
    UpdateAllUpgradesUI();
}

void PowerupsUpgrade::GliderUpgradeButton() {
    Upgrade(kRows[0]);
}
void PowerupsUpgrade::MangetUpgradeButton() {
    Upgrade(kRows[1]);
}
void PowerupsUpgrade::ScoreMultiplierUpgrade() {
    Upgrade(kRows[2]);
}

void PowerupsUpgrade::UpdateAllUpgradesUI() {
    UpdateGliderUI();
    UpdateMagnetUI();
    UpdateMultUI();
}

void PowerupsUpgrade::UpdateGliderUI() {
    UpdateUI(kRows[0]);
}
void PowerupsUpgrade::UpdateMagnetUI() {
    UpdateUI(kRows[1]);
}
void PowerupsUpgrade::UpdateMultUI() {
    UpdateUI(kRows[2]);
}

}  // namespace game
