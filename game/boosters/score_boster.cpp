/*
 * Spends a stored booster to multiply the score rate, or opens a buy panel when the stock is
 * empty. Update refreshes the balance text, the cached stock and the buy button from the
 * preferences, and ScoreBost acts on that cached stock. A purchase and an ad reward share
 * ScoreBoostReward, which adds a booster and uses it immediately. The panel pauses the run for as
 * long as it is active, and both ways out of it restart the timer.
 */
#include "game/boosters/score_boster.h"

#include <cstdint>

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"
#include "game/run/game_state_manager.h"
#include "game/run/score.h"
#include "game/run/timer.h"
#include "game/schema/pref_keys.h"
#include "game/settings/accessibility.h"

namespace game {

using eng::PlayerPrefs;

eng::Ref<ScoreBoster> ScoreBoster::instance;

void ScoreBoster::Awake() {
    if (!instance) instance = this;
}

void ScoreBoster::Update() {
    // Read on every frame, whether or not the button or panel shows, because the balance text is
    // always kept current and the panel check below uses the same figure.
    const int balance = PlayerPrefs::GetInt(keys::InGameCurrency, 0);
    if (testNumOfCurrency) testNumOfCurrency->text = std::to_string(balance);
    if (scoreBosterButton && scoreBosterButton->isActiveAndEnabled()) {
        scoreBosterNum = PlayerPrefs::GetInt(keys::ScoreBoosterNum, 0);
        if (scoreBosterNumberText)
            scoreBosterNumberText->text = scoreBosterNum <= 0 ? "GET" : std::to_string(scoreBosterNum);
    }
    if (scoreBosterBuyPanel && scoreBosterBuyPanel->activeInHierarchy()) {
        GameStateManager::Instance().SetState(GameState::Paused);
        Score::stopWatchActive = false;
        // A balance equal to the price is enough: 100 coins buy a booster priced at 100, 99 do
        // not.
        if (scoreBoosterBuyButton) scoreBoosterBuyButton->interactable = balance >= buyPrice;
    }
}

void ScoreBoster::ScoreBost() {
    if (scoreBosterNum <= 0) {
        if (scoreBosterBuyPanel) scoreBosterBuyPanel->SetActive(true);
        return;
    }
    {
        // Groups the stock and the use count into one write. During a purchase this opens inside
        // the transaction of BuyScoreBooster.
        PlayerPrefs::Transaction use;
        --scoreBosterNum;
        PlayerPrefs::SetInt(keys::ScoreBoosterNum, scoreBosterNum);
        PlayerPrefs::AddInt(keys::ScoreBoosterTakeNum, 1);
    }
    // For the rest of the run: nothing divides it again.
    if (Score::Instance) Score::Instance->multiplier *= kBoost;
    // With the button hidden, Update also stops reloading the cached stock.
    if (scoreBosterButton) scoreBosterButton->gameObject().SetActive(false);
}

void ScoreBoster::BuyScoreBooster() {
    // The price and the booster it pays for reach the disk together.
    PlayerPrefs::Transaction purchase;
    // The cast comes before the negation so that the sign change happens in 64 bits.
    PlayerPrefs::AddInt(keys::InGameCurrency, -static_cast<std::int64_t>(buyPrice));
    Accessibility::Pulse();
    AudioManager::Play("Purchase");
    ScoreBoostReward();
}

void ScoreBoster::ScoreBoostReward() {
    // The extra booster exists only in the cached stock until ScoreBost spends it, so a stock of 0
    // is stored as 0 again while the use count rises by one.
    ++scoreBosterNum;
    ScoreBost();
    // Hidden before the timer starts, because Update would pause the run again on its next pass if
    // the panel were still active.
    if (scoreBosterBuyPanel) scoreBosterBuyPanel->SetActive(false);
    if (Timer::Instance) Timer::Instance->StartTimer();
}

void ScoreBoster::CloseScoreBoosterBuyPanel() {
    if (scoreBosterBuyPanel) scoreBosterBuyPanel->SetActive(false);
    if (Timer::Instance) Timer::Instance->StartTimer();
}

void ScoreBoster::AddCurrency() {
    PlayerPrefs::AddInt(keys::InGameCurrency, buyPrice);
}

void ScoreBoster::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(scoreBoosterBuyButton, "ScoreBoster.scoreBoosterBuyButton")
        .Require(scoreBosterButton, "ScoreBoster.scoreBosterButton")
        .Require(scoreBosterBuyPanel, "ScoreBoster.scoreBosterBuyPanel")
        .Require(testNumOfCurrency, "ScoreBoster.testNumOfCurrency");
}

}  // namespace game
