/*
 * Runs the clock of the continue offer and carries out the end of the run when nobody takes it.
 * Each frame Update takes the frame time off currentTime and shows it on the slider and the label,
 * and the slider's value then decides whether time is up. The end closes the run through
 * GameManager, fills the game-over panel, banks the coins and asks for the interstitial, in that
 * order.
 */
#include "game/run/timer_of_continue_menu.h"

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/text/number_format.h"
#include "engine/ui/widgets.h"
#include "game/ads/interstitial_in_main_game.h"
#include "game/run/coin_counter.h"
#include "game/run/game_manager.h"
#include "game/run/score.h"
#include "game/schema/pref_keys.h"

namespace game {

eng::Ref<TimerOfContinueMenu> TimerOfContinueMenu::Instance;

void TimerOfContinueMenu::Awake() {
    if (!Instance) Instance = this;
}

void TimerOfContinueMenu::Start() {
    timerActive = true;
    currentTime = static_cast<float>(startSeconds);
}

// Every crash of the run starts the offer from the full time again.
void TimerOfContinueMenu::OnDisable() {
    currentTime = static_cast<float>(startSeconds);
    held_ = false;
}

// Clears timerActive too, so the clock stands still until StartTimer or Start sets it again.
void TimerOfContinueMenu::StopTimer() {
    timerActive = false;
    currentTime = static_cast<float>(startSeconds);
    if (continueMenu) continueMenu->SetActive(false);
}

void TimerOfContinueMenu::Update() {
    if (!timerActive || held_) return;
    // Sees the time the previous frame left. With 1.01 left, a 0.02 s frame gives 0.99 and the end
    // below runs; the next frame resets to 3 here and goes on to 2.98, which moves the slider off
    // 1.
    if (currentTime <= 1.0f) StopTimer();
    currentTime -= eng::Time::deltaTime();
    if (timeSlider) timeSlider->SetValue(currentTime);
    if (currentTimeText) currentTimeText->text = eng::FormatF0(currentTime);

    if (timeSlider && timeSlider->value() == 1.0f) {
        // The run ends once: not after another end in this frame (End run), nor twice.
        if (GameManager* gm = GameManager::Instance.get(); gm && !gm->EndRun()) return;
        if (gameOverPanel) gameOverPanel->SetActive(true);
        if (GameManager* gm = GameManager::Instance.get()) gm->FillGameOverPanel();
        const int coins = CoinCounter::Instance ? CoinCounter::Instance->coins : 0;
        {
            // Groups the writes of this block and closes before the ad is asked for; 12 coins add
            // 12 to both totals.
            eng::PlayerPrefs::Transaction banking;
            eng::PlayerPrefs::AddInt(keys::InGameCurrency, coins);
            eng::PlayerPrefs::AddInt(keys::GemTakeNum, coins);
            // The record goes with the coins, before the interstitial: a game closed during the
            // ad keeps both.
            if (GameManager* gm = GameManager::Instance.get()) gm->CheckIfThisIsHighScore(Score::scoreCount);
        }
        if (InterstitialInMainGame::instance) InterstitialInMainGame::instance->ShowAd();
    }
}

void TimerOfContinueMenu::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(continueMenu, "TimerOfContinueMenu.continueMenu")
        .Require(currentTimeText, "TimerOfContinueMenu.currentTimeText")
        .Require(gameOverPanel, "TimerOfContinueMenu.gameOverPanel")
        .Require(timeSlider, "TimerOfContinueMenu.timeSlider");
}

}  // namespace game
