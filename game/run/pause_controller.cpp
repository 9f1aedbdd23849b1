#include "game/run/pause_controller.h"

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/coin_counter.h"
#include "game/run/game_manager.h"
#include "game/run/game_state_manager.h"
#include "game/run/score.h"
#include "game/run/timer.h"
#include "game/schema/pref_keys.h"

namespace game {

void PauseController::PauseGame() {
    // Always Paused: a pause pressed during the resume countdown used to re-apply the Gameplay
    // that ResumeGame had prepared, and the run went on behind the pause panel. For the same
    // reason a running countdown is held until the next resume.
    newGameState = GameState::Paused;
    if (Timer::Instance) Timer::Instance->HoldTimer();
    Score::stopWatchActive = false;
    if (pausePanel) pausePanel->SetActive(true);
    GameStateManager::Instance().SetState(newGameState);
}

void PauseController::ResumeGame() {
    // Gameplay is applied by the countdown at its end, not here.
    if (GameStateManager::Instance().CurrentGameState == GameState::Paused)
        newGameState = GameState::Gameplay;
    if (Timer::Instance) Timer::Instance->StartTimer();
    if (pausePanel) pausePanel->SetActive(false);
}

void PauseController::EndRun() {
    if (GameManager* gm = GameManager::Instance.get(); gm && !gm->EndRun()) return;
    // The run is over: the pause panel goes, or it would show through the game-over panel.
    if (pausePanel) pausePanel->SetActive(false);
    if (gameOverPanel) gameOverPanel->SetActive(true);
    if (GameManager* gm = GameManager::Instance.get()) gm->FillGameOverPanel();
    const int coins = CoinCounter::Instance ? CoinCounter::Instance->coins : 0;
    eng::PlayerPrefs::Transaction banking;
    const int balance = eng::PlayerPrefs::AddInt(keys::InGameCurrency, coins);
    eng::PlayerPrefs::SetInt(keys::GemTakeNum, balance);
    if (GameManager* gm = GameManager::Instance.get()) gm->CheckIfThisIsHighScore(Score::scoreCount);
}

void PauseController::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(gameOverPanel, "PauseController.gameOverPanel")
        .Require(pausePanel, "PauseController.pausePanel");
}

}  // namespace game
