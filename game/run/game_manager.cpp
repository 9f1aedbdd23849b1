/*
 * Takes a run from a crash to its continuation or its end. GameOver pauses the game and puts up
 * the continue menu; SecondChance, paid from a stock, and SecondChanceReward, which takes nothing
 * from it, close the menu, reset the speed and start the timer. EndRun sets a flag that turns
 * those three into no-ops until Start clears it. Update polls which panels are showing to fill in
 * their texts and to store a new best.
 */
#include "game/run/game_manager.h"

#include <cstdint>

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/saturate.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/audio/audio_manager.h"
#include "game/pickups/power_up_manager.h"
#include "game/run/coin_counter.h"
#include "game/run/game_state_manager.h"
#include "game/run/obstacle_to_remove.h"
#include "game/run/score.h"
#include "game/run/timer.h"
#include "game/runner/player_controller_v2.h"
#include "game/schema/pref_keys.h"
#include "game/settings/accessibility.h"

namespace game {

using eng::PlayerPrefs;

eng::Ref<GameManager> GameManager::Instance;

void GameManager::Awake() {
    if (!Instance) Instance = this;
}

void GameManager::Start() {
    playAgainPrice = 1;
    runOver_ = false;
    if (eng::GameObject* player = eng::GameObject::FindWithTag("Player"))
        playerController = player->GetComponent<PlayerControllerV2>();
}

// Returns true to the first caller only, so work that must happen once per run can hang on the
// result.
bool GameManager::EndRun() {
    if (runOver_) return false;
    runOver_ = true;
    return true;
}

void GameManager::GameOver() {
    if (runOver_) return;
    if (AudioManager::instance) AudioManager::instance->PlaySound("GameOver");
    PowerUpManager::StopWind();
    // A crash in the frame the resume countdown ends must not let the countdown resume the run.
    if (Timer::Instance) Timer::Instance->HoldTimer();
    Accessibility::Pulse();
    if (continueMenu) continueMenu->SetActive(true);
    Score::stopWatchActive = false;
    GameStateManager::Instance().SetState(GameState::Paused);
    if (ObstacleToRemove::Instance) ObstacleToRemove::Instance->RemoveObstacle();
}

void GameManager::SecondChance() {
    if (runOver_) return;
    if (continueMenu) continueMenu->SetActive(false);
    // No check here: the button is made non-interactable while the stock is short.
    PlayerPrefs::AddInt(keys::PlayAgainCoinNum, -static_cast<std::int64_t>(playAgainPrice));
    if (playerController) playerController->forwardSpeed = playerController->initialForwardSpeed;
    // Doubles the price for the next continue: 1, 2, 4, 8. The saturating add stops at the type's
    // limit, where a plain one would overflow.
    playAgainPrice = eng::SaturatingAdd(playAgainPrice, playAgainPrice);
    if (Timer::Instance) Timer::Instance->StartTimer();
    StartCoroutine(StartButtonEventsLater());
}

// The same continuation as SecondChance, but the stock is not touched and the price does not
// double.
void GameManager::SecondChanceReward() {
    if (runOver_) return;
    if (continueMenu) continueMenu->SetActive(false);
    if (playerController) playerController->forwardSpeed = playerController->initialForwardSpeed;
    if (Timer::Instance) Timer::Instance->StartTimer();
    StartCoroutine(StartButtonEventsLater());
}

// Runs as a coroutine, so the continue methods return at once and the objects come on two seconds
// later.
eng::Coroutine GameManager::StartButtonEventsLater() {
    co_await eng::WaitForSeconds{2};
    StartButtonEvents();
}

void GameManager::StartButtonEvents() {
    for (eng::GameObject* obj : objectsToEnableWhenGameStarts)
        if (obj) obj->SetActive(true);
}

void GameManager::PlayAgain() {
    // Loading the active scene again gives a fresh start, and Start puts the price back to 1.
    eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex);
}

void GameManager::ToMenu() {
    eng::SceneManager::LoadScene("Menu");
}

// A best made with the assist mode on is kept apart from the usual one.
static const char* BestKey() {
    return Accessibility::AssistOn() ? keys::AssistHighScore : keys::HighScore;
}

// Called every frame while the game-over panel shows, yet a record is celebrated once: with a best
// of 40 and a score of 55, the first frame stores 55 and the next finds 55 < 55 false. A score of
// 0 is no record, as a missing best reads as 0.
void GameManager::CheckIfThisIsHighScore(int currentScore) {
    if (PlayerPrefs::GetInt(BestKey(), 0) < currentScore) {
        if (highScorePanel) highScorePanel->SetActive(true);
        AudioManager::Play("NewRecord");
        PlayerPrefs::SetInt(BestKey(), currentScore);
    }
}

void GameManager::FillGameOverPanel() {
    if (scoreAchieved) scoreAchieved->text = std::to_string(Score::scoreCount);
    if (coinCollected && CoinCounter::Instance)
        coinCollected->text = std::to_string(CoinCounter::Instance->coins);
}

void GameManager::Update() {
    if (text) text->text = std::to_string(PlayerPrefs::GetInt(keys::GliderUpgradeValue, 0));

    if (gameOverPanel && gameOverPanel->activeInHierarchy()) {
        FillGameOverPanel();
        CheckIfThisIsHighScore(Score::scoreCount);
    }

    if (continueMenu && continueMenu->activeInHierarchy()) {
        // Read each frame the menu is up, so the text follows the stock. A stock of 3 against a
        // price of 4 switches the button off.
        const int stock = PlayerPrefs::GetInt(keys::PlayAgainCoinNum, 0);
        if (playAgainCoinNumText) playAgainCoinNumText->text = std::to_string(stock);
        if (playAgainPriceText) playAgainPriceText->text = std::to_string(playAgainPrice);
        // Nothing turns it back on in this scene, even if the stock grows later.
        if (stock < playAgainPrice && playAgainButton) playAgainButton->interactable = false;
    }

    // Comes after the record check above, so a new best is shown in the frame it is stored.
    if (highScorePanel && highScorePanel->activeInHierarchy() && highScoreText)
        highScoreText->text = std::to_string(PlayerPrefs::GetInt(BestKey(), 0));
}

void GameManager::CheckWiring(eng::Wiring& wiring) const {
    wiring.Require(continueMenu, "GameManager.continueMenu")
        .Require(highScorePanel, "GameManager.highScorePanel")
        .Require(playAgainCoinNumText, "GameManager.playAgainCoinNumText")
        .Require(playAgainPriceText, "GameManager.playAgainPriceText")
        .Require(playerController, "GameManager.playerController")
        .Require(scoreAchieved, "GameManager.scoreAchieved");
}

}  // namespace game
