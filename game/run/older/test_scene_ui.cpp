/*
 * Runs a small game-over flow on its own: GameOverTest opens the panel, stops the stopwatch and
 * pauses the state. Update then sees the panel active and fills in the score and the high score
 * from the shared Score::scoreCount. PlayAgainTest reloads the active scene.
 */
#include "game/run/older/test_scene_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/run/game_state_manager.h"
#include "game/run/score.h"
#include "game/schema/pref_keys.h"

namespace game {

using eng::PlayerPrefs;

eng::Ref<TestSceneUI> TestSceneUI::Instance;

void TestSceneUI::Awake() {
    if (!Instance) Instance = this;
}

void TestSceneUI::Update() {
    if (playAgainCoinText)
        playAgainCoinText->text = std::to_string(PlayerPrefs::GetInt(keys::PlayAgainCoinNum, 0));
    if (gameOverPanel && gameOverPanel->activeInHierarchy()) {
        if (scoreAchieved) scoreAchieved->text = std::to_string(Score::scoreCount);
        // Runs every frame the panel is open, yet a record is saved once: with 40 stored and a
        // score of 55, the first check stores 55, and the next finds 55 < 55 false.
        CheckIfThisIsHighScore(Score::scoreCount);
    }
}

void TestSceneUI::CheckIfThisIsHighScore(int currentScore) {
    if (PlayerPrefs::GetInt(keys::HighScore, 0) < currentScore) {
        if (highScorePanel) highScorePanel->SetActive(true);
        PlayerPrefs::SetInt(keys::HighScore, currentScore);
        eng::Debug::Log("New High Score");
    }
}

void TestSceneUI::GameOverTest() {
    if (gameOverPanel) gameOverPanel->SetActive(true);
    Score::stopWatchActive = false;
    GameStateManager::Instance().SetState(GameState::Paused);
}

void TestSceneUI::PlayAgainTest() {
    eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex);
}

}  // namespace game
