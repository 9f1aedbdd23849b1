// The test scene's twins: the high-score check that also logs, the test game over, the +10 control.
#include "game/run/older/test_scene_ui.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/run/game_state_manager.h"
#include "game/run/older/test.h"
#include "game/run/score.h"

namespace game {
namespace {

// The test goes through the +10 control, a game over with a score equal to the record, and then
// one a single point better. Button effects are called directly, and a frame is run before the
// texts are read.
TEST(TestSceneUITest, GameOverTestShowsThePanelAndRecordsOnlyAStrictlyBetterScore) {
    // The game state is static and survives from test to test, so it is reset here and again at
    // the end.
    GameStateManager::ResetToProcessStart();
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    engine.BeginBuild();
    auto& ui = eng::GameObject::Create("UI").AddComponent<TestSceneUI>();
    ui.gameOverPanel = &eng::GameObject::Create("GameOver");
    ui.highScorePanel = &eng::GameObject::Create("Record");
    ui.scoreAchieved = &eng::GameObject::Create("Score").AddComponent<eng::Text>();
    ui.playAgainCoinText = &eng::GameObject::Create("Coins").AddComponent<eng::Text>();
    ui.gameOverPanel->SetActive(false);
    // Hidden at the start, so finding it active later shows that the UI switched it on.
    ui.highScorePanel->SetActive(false);
    auto& plus = eng::GameObject::Create("Test").AddComponent<game::Test>();
    plus.text = &eng::GameObject::Create("TestText").AddComponent<eng::Text>();
    engine.EndBuild();

    plus.AddPlayAgainCoin();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ui.playAgainCoinText->text, "10");
    EXPECT_EQ(plus.text->text, "10");

    // Score and record are both 40, so a check with >= instead of > would show the record panel
    // here.
    eng::PlayerPrefs::SetInt("HighScore", 40);
    Score::scoreCount = 40;
    Score::stopWatchActive = true;
    ui.GameOverTest();
    EXPECT_FALSE(Score::stopWatchActive);
    EXPECT_EQ(GameStateManager::Instance().CurrentGameState, GameState::Paused);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ui.scoreAchieved->text, "40");
    EXPECT_FALSE(ui.highScorePanel->activeSelf()) << "equal is no record";

    // 41 beats the stored 40 in the first of the five frames and becomes the new record. The
    // remaining frames then compare 41 with 41, which is no record, so the log line isn't
    // repeated.
    Score::scoreCount = 41;
    for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(ui.highScorePanel->activeSelf());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("HighScore"), 41);
    EXPECT_EQ(engine.log().Count("New High Score"), 1) << "recorded in the first frame only";
    // The score is static as well and would otherwise leak into later tests.
    Score::scoreCount = 0;
    GameStateManager::ResetToProcessStart();
}

}  // namespace
}  // namespace game
