/*
 * While the panel shows, Update copies both stocks and the coin balance from the store into the
 * texts and buttons. A purchase raises the stock held in memory by one, stores it and takes the
 * price from the balance, then gives a pulse and a sound. The next Update shows the result, so the
 * buy methods touch no widget.
 */
#include "game/progression/buy_boosters.h"

#include <cstdint>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/saturate.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"
#include "game/schema/pref_keys.h"
#include "game/settings/accessibility.h"

namespace game {

namespace {
int Coins() {
    return eng::PlayerPrefs::GetInt(keys::InGameCurrency, keys::IntDefault);
}
}  // namespace

void BuyBoosters::Start() {
    scoreBoosterNum = eng::PlayerPrefs::GetInt(keys::ScoreBoosterNum, keys::IntDefault);
    headStartNum = eng::PlayerPrefs::GetInt(keys::HeadStartNum, keys::IntDefault);
}

void BuyBoosters::Update() {
    if (!boostersPanel || !boostersPanel->activeInHierarchy()) return;
    // Re-read each frame because the buy methods add to these copies: a stock changed elsewhere
    // has to arrive here before the next purchase writes over it.
    scoreBoosterNum = eng::PlayerPrefs::GetInt(keys::ScoreBoosterNum, keys::IntDefault);
    headStartNum = eng::PlayerPrefs::GetInt(keys::HeadStartNum, keys::IntDefault);
    if (scoreBoosterNumberText) scoreBoosterNumberText->text = std::to_string(scoreBoosterNum);
    if (headStartNumberText) headStartNumberText->text = std::to_string(headStartNum);
    const int coins = Coins();
    // A balance equal to the price is enough: 300 coins buy at a price of 300, 299 do not.
    if (scoreBoosterBuyButton) scoreBoosterBuyButton->interactable = coins >= scoreBoosterPrice;
    if (headStartBuyButton) headStartBuyButton->interactable = coins >= headStartPrice;
}

void BuyBoosters::BuyScoreBooster() {
    // The balance is read again at the click, since the button's state dates from the last Update.
    if (Coins() < scoreBoosterPrice) return;
    // Spans both writes below, so that the new stock and the payment belong to one change.
    eng::PlayerPrefs::Transaction purchase;
    scoreBoosterNum = eng::SaturatingAdd(scoreBoosterNum, 1);
    eng::PlayerPrefs::SetInt(keys::ScoreBoosterNum, scoreBoosterNum);
    // Widened before the minus sign, so the negation cannot overflow, whatever int the scene holds
    // as the price.
    eng::PlayerPrefs::AddInt(keys::InGameCurrency, -static_cast<std::int64_t>(scoreBoosterPrice));
    Accessibility::Pulse();
    AudioManager::Play("Purchase");
}

void BuyBoosters::BuyHeadStart() {
    // No balance test: the button is interactable only while the balance covers the price.
    eng::PlayerPrefs::Transaction purchase;
    headStartNum = eng::SaturatingAdd(headStartNum, 1);
    eng::PlayerPrefs::SetInt(keys::HeadStartNum, headStartNum);
    eng::PlayerPrefs::AddInt(keys::InGameCurrency, -static_cast<std::int64_t>(headStartPrice));
    Accessibility::Pulse();
    AudioManager::Play("Purchase");
}

void BuyBoosters::RewardedAdForScoreBooster() {
    eng::Debug::Log("Give the player '1' Score Booster");
}

void BuyBoosters::RewardedAdForHeadStart() {
    eng::Debug::Log("Give the player '1' HeadStart");
}

void BuyBoosters::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(headStartBuyButton, "BuyBoosters.headStartBuyButton")
        .Require(headStartNumberText, "BuyBoosters.headStartNumberText")
        .Require(scoreBoosterBuyButton, "BuyBoosters.scoreBoosterBuyButton")
        .Require(scoreBoosterNumberText, "BuyBoosters.scoreBoosterNumberText");
}

}  // namespace game
