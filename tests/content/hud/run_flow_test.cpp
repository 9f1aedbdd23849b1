// The run flow on the real run scene: the first tap, the crash and its continue offer, paid
// continues, the offer running out, the high score, ending from the pause panel, play again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/ui/widgets.h"
#include "game/run/coin_counter.h"
#include "game/run/game_manager.h"
#include "game/run/game_state_manager.h"
#include "game/run/player_manager.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "game/track/move_able_vehicle.h"
#include "run_scene_support.h"

namespace content {
namespace {

using game::GameState;

constexpr const char* kOffer = "Canvas/ContinueMenu";
constexpr const char* kGameOver = "Canvas/GameOverPanel";
constexpr const char* kRecord = "Canvas/GameOverPanel/HighScorePanel";

class RunFlowTest : public testing::RunSceneTest {
protected:
    GameState State() { return game::GameStateManager::Instance().CurrentGameState; }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<eng::Text>()->text; }
    // Waits out the resume countdown after a continue.
    bool Resumed() {
        return RunUntil([&] { return State() == GameState::Gameplay; });
    }
    bool OfferRanOut() {
        return RunUntil([&] { return Shown(kGameOver); });
    }
};

// A press held over several frames, as a finger or a mouse gives it, must start the runner too.
TEST_F(RunFlowTest, TheFirstTapStartsTheRunnerAndTheStopwatch) {
    for (int hold : {1, 8}) {
        SCOPED_TRACE(hold);
        game::PlayerControllerV2* runner = Runner();
        ASSERT_TRUE(runner);
        const float z0 = runner->transform().position().z;
        Seconds(1);
        EXPECT_EQ(game::Score::scoreCount, 0);
        EXPECT_FALSE(runner->isGameOn);

        Tap(hold);
        EXPECT_TRUE(game::PlayerManager::isGameStarted);
        EXPECT_TRUE(runner->isGameOn) << "the prompt's start control reached the runner";
        EXPECT_FALSE(Find("Canvas/StartingText")) << "the prompt goes with the first press";
        EXPECT_EQ(State(), GameState::Gameplay);
        EXPECT_TRUE(game::Score::stopWatchActive);
        Seconds(1);
        EXPECT_NEAR(game::Score::scoreCount, 5, 1);
        EXPECT_GT(runner->transform().position().z, z0 + 10);

        Tap();
        EXPECT_EQ(State(), GameState::Gameplay) << "a later tap changes nothing";
        // The next case starts from a fresh run scene, stopwatch off as a game over leaves it.
        game::Score::stopWatchActive = false;
        engine.LoadSceneNow(scene);
        Frames(1);
    }
}

// The magnet's volume is on for the scene's first second: no coin may lie in its reach while the
// runner stands waiting, or the player is given one before the run has begun.
TEST_F(RunFlowTest, NoCoinReachesTheRunnerBeforeTheFirstTap) {
    for (const char* map : {"SceneRoad", "SceneTrain"}) {
        SCOPED_TRACE(map);
        engine.LoadSceneNow(map);
        Seconds(3);
        ASSERT_TRUE(game::CoinCounter::Instance);
        EXPECT_EQ(game::CoinCounter::Instance->coins, 0);
    }
}

TEST_F(RunFlowTest, ACrashOpensTheOfferStopsTheRunAndClearsTheObstaclesNearby) {
    auto& vehicle = eng::GameObject::Create("Car").AddComponent<game::MoveAbleVehicle>();
    Tap();
    Seconds(0.5);
    game::PlayerControllerV2* runner = Runner();
    const eng::Vector3 at{0, 0, 100};  // a round place, so "exactly 15 away" is exact
    runner->transform().SetPosition(at);
    auto obstacle = [&](const char* name, eng::Vector3 offset) {
        eng::GameObject& g = eng::GameObject::Create(name);
        g.tag = "Obstacle";
        g.transform().SetPosition(at + offset);
        return &g;
    };
    eng::GameObject* ahead = obstacle("Ahead", {0, 0, 10});
    eng::GameObject* edge = obstacle("AtTheRadius", {0, 9, 12});  // exactly 15 away
    eng::GameObject* behind = obstacle("Behind", {2, 0, -14});
    eng::GameObject* far = obstacle("Far", {0, 0, 15.5f});

    Crash();
    Crash();  // two obstacles in one physics step: the steps repeat, the state changes once
    EXPECT_TRUE(Shown(kOffer));
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_FALSE(runner->enabled());
    EXPECT_FALSE(vehicle.enabled());
    EXPECT_FALSE(game::Score::stopWatchActive);
    EXPECT_FALSE(ahead->activeSelf());
    EXPECT_FALSE(edge->activeSelf());
    EXPECT_FALSE(behind->activeSelf());
    EXPECT_TRUE(far->activeSelf());
    Frames(1);
    EXPECT_EQ(SoundsStarted("GameOver"), 2);

    const int score = game::Score::scoreCount;
    const float z = runner->transform().position().z;
    Seconds(1.5);
    EXPECT_EQ(game::Score::scoreCount, score);
    EXPECT_EQ(runner->transform().position().z, z);
    EXPECT_TRUE(Shown(kOffer)) << "the offer lasts about two seconds";
}

TEST_F(RunFlowTest, PaidContinuesCostOneTwoFourAndTheNextRunStartsAtOne) {
    SetPref("PlayAgainCoinNum", 10);
    Tap();
    int stock = 10;
    for (int price : {1, 2, 4}) {
        SCOPED_TRACE(price);
        Seconds(0.2);
        Crash();
        Frames(1);
        EXPECT_EQ(TextOf(std::string(kOffer) + "/Price"), std::to_string(price));
        EXPECT_EQ(TextOf(std::string(kOffer) + "/Stock"), std::to_string(stock));
        Runner()->forwardSpeed = 3;  // whatever slowed it, a continue restores the start speed
        ASSERT_TRUE(Click("GameManager.SecondChance"));
        stock -= price;
        EXPECT_EQ(Pref("PlayAgainCoinNum"), stock);
        EXPECT_FALSE(Shown(kOffer));
        EXPECT_TRUE(Shown("Canvas/TimerPanel"));
        EXPECT_EQ(State(), GameState::Paused) << "the resume countdown runs first";
        ASSERT_TRUE(Resumed());
        EXPECT_EQ(Runner()->forwardSpeed, Runner()->initialForwardSpeed);
        EXPECT_TRUE(game::Score::stopWatchActive);
    }
    Crash();
    Frames(1);
    EXPECT_EQ(TextOf(std::string(kOffer) + "/Price"), "8");
    EXPECT_FALSE(Click("GameManager.SecondChance")) << "3 in stock does not cover 8";
    ASSERT_TRUE(OfferRanOut());
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); })) << "the interstitial covers the panel first";

    ASSERT_TRUE(Click("GameManager.PlayAgain"));
    Frames(1);
    Tap();
    Crash();
    Frames(1);
    EXPECT_EQ(TextOf(std::string(kOffer) + "/Price"), "1");
}

TEST_F(RunFlowTest, TheOfferRunsOutIntoGameOverBankingTheCoinsOnce) {
    SetPref("InGameCurrency", 100);
    SetPref("GemTakeNum", 5);
    Seconds(1.1);  // past the magnet volume's start-up second, so no coin is still flying in
    Tap();
    Seconds(1);  // long enough for the interstitial to load
    Crash();
    Frames(1);  // a coin the runner reached in its last step still counts
    game::CoinCounter::Instance->coins = 12;
    int frames = 1;
    while (!Shown(kGameOver) && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 2) << "the offer lasts about two seconds";
    EXPECT_TRUE(Shown(kOffer)) << "the offer goes a frame later";
    EXPECT_EQ(Pref("InGameCurrency"), 112);
    EXPECT_EQ(Pref("GemTakeNum"), 17) << "the coins mission grows by the run's coins";
    EXPECT_EQ(Logged("Showing interstitial ad."), 1);
    EXPECT_TRUE(net->IsShowing());

    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    Frames(1);
    EXPECT_FALSE(Shown(kOffer));
    Seconds(3);
    EXPECT_EQ(Pref("InGameCurrency"), 112);
    EXPECT_EQ(Pref("GemTakeNum"), 17);
    EXPECT_EQ(Logged("Showing interstitial ad."), 1);
    EXPECT_EQ(TextOf(std::string(kGameOver) + "/Coins"), "12");
    EXPECT_EQ(TextOf(std::string(kGameOver) + "/Score"), std::to_string(game::Score::scoreCount));
    EXPECT_EQ(State(), GameState::Paused);
}

TEST_F(RunFlowTest, TheHighScoreIsRecordedOnlyWhenStrictlyBeaten) {
    for (int margin : {0, 1}) {
        SCOPED_TRACE(margin);
        Tap();
        Seconds(1);
        Crash();
        const int score = game::Score::scoreCount;
        ASSERT_GT(score, 1);
        SetPref("HighScore", score - margin);
        ASSERT_TRUE(OfferRanOut());
        ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
        Frames(2);
        EXPECT_EQ(Shown(kRecord), margin == 1);
        EXPECT_EQ(Pref("HighScore"), score);
        if (margin == 1) {
            EXPECT_EQ(TextOf(std::string(kRecord) + "/HighScore"), std::to_string(score));
        }
        ASSERT_TRUE(Click("GameManager.PlayAgain"));
        Seconds(0.3);  // past a double click's second click
    }
}

TEST_F(RunFlowTest, EndingFromThePausePanelBanksTheWholeBalanceInBothKeys) {
    SetPref("InGameCurrency", 100);
    SetPref("GemTakeNum", 40);
    Tap();
    Seconds(1);
    ASSERT_TRUE(Click("PauseController.PauseGame"));
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    game::CoinCounter::Instance->coins = 12;
    ASSERT_TRUE(Click("PauseController.EndRun"));
    EXPECT_TRUE(Shown(kGameOver));
    EXPECT_FALSE(Shown("Canvas/PausePanel")) << "it would show through the game-over panel";
    EXPECT_EQ(Pref("InGameCurrency"), 112);
    EXPECT_EQ(Pref("GemTakeNum"), 112);
    Seconds(1);
    EXPECT_EQ(Logged("Showing interstitial ad."), 0);
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_EQ(Pref("InGameCurrency"), 112);

    ASSERT_TRUE(Click("GameManager.ToMenu"));
    EXPECT_EQ(engine.activeScene().name, "Menu");
}

// A key or a lost focus reaches the pause button only where a finger could: not behind the tap
// prompt, the continue offer or a panel.
TEST_F(RunFlowTest, EscapeAndALostFocusPauseOnlyWhenThePauseButtonCanBePressed) {
    SetPref("PlayAgainCoinNum", 5);
    auto escape = [&] {
        engine.input().KeyDown(eng::KeyCode::Escape);
        Frames(1);
        engine.input().KeyUp(eng::KeyCode::Escape);
        Frames(1);
    };
    auto loseFocus = [&] {
        engine.input().FocusChanged(false);
        Frames(1);
        engine.input().FocusChanged(true);
        Frames(1);
    };
    for (bool byEscape : {true, false}) {
        auto pause = byEscape ? std::function<void()>(escape) : std::function<void()>(loseFocus);
        pause();
        EXPECT_FALSE(Shown("Canvas/PausePanel")) << "before the first tap";
        EXPECT_FALSE(Runner()->isGameOn);
        Tap();
        Seconds(0.5);
        pause();
        EXPECT_TRUE(Shown("Canvas/PausePanel"));
        EXPECT_EQ(State(), GameState::Paused);
        pause();  // the panel now covers the button: Escape presses its Resume, a lost focus nothing
        if (!byEscape) {
            ASSERT_TRUE(Click("PauseController.ResumeGame"));
        }
        ASSERT_TRUE(Resumed());

        Crash();
        Frames(1);
        pause();
        EXPECT_FALSE(Shown("Canvas/PausePanel")) << "behind the continue offer";
        ASSERT_TRUE(Click("GameManager.SecondChance"));
        ASSERT_TRUE(Resumed());
        EXPECT_FALSE(Shown("Canvas/PausePanel")) << "the continued run goes on without the pause panel";
        EXPECT_TRUE(Runner()->enabled());

        game::Score::stopWatchActive = false;
        engine.LoadSceneNow(scene);
        Frames(1);
    }
    int refused[2] = {0, 0};
    for (const auto& e : engine.log().entries()) {
        refused[0] += e.text.rfind("Escape: nothing to pause (the press at", 0) == 0;
        refused[1] += e.text.rfind("focus lost: nothing to pause (the press at", 0) == 0;
    }
    EXPECT_EQ(refused[0], 2) << "the log says why, each time";
    EXPECT_EQ(refused[1], 3);
}

// Whatever opened a hole, a runner below the track ends the run as a crash, and a continue
// goes on from the track in the same lane.
TEST_F(RunFlowTest, AFallBelowTheTrackIsACrashAndAContinueGoesOnFromTheTrack) {
    SetPref("PlayAgainCoinNum", 5);
    Tap();
    engine.input().KeyDown(eng::KeyCode::D);
    Frames(1);
    engine.input().KeyUp(eng::KeyCode::D);
    Seconds(1);
    game::PlayerControllerV2* runner = Runner();
    const eng::Vector3 at = runner->transform().position();
    runner->transform().SetPosition({at.x, -3, at.z});
    Frames(1);
    EXPECT_TRUE(Shown(kOffer));
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_EQ(Logged("PlayerFallGuard: the runner fell below the track"), 1);
    const eng::Vector3 back = runner->transform().position();
    EXPECT_NEAR(back.y, 0, 0.05f) << "on the track again";
    EXPECT_FLOAT_EQ(back.x, runner->xValue) << "in its lane";

    ASSERT_TRUE(Click("GameManager.SecondChance"));
    ASSERT_TRUE(Resumed());
    Seconds(1);
    EXPECT_EQ(State(), GameState::Gameplay) << "it runs on, not into a second crash";
    EXPECT_GT(runner->transform().position().z, back.z + 10);
    EXPECT_GT(runner->transform().position().y, -0.5f);
    EXPECT_EQ(Logged("PlayerFallGuard: the runner fell below the track"), 1);
}

// The start control and, 2 s after each continue, the delayed step switch on the run-start list.
TEST_F(RunFlowTest, TheRunStartListComesOnAtTheStartAndTwoSecondsAfterAContinue) {
    SetPref("PlayAgainCoinNum", 1);
    eng::GameObject& offer = eng::GameObject::Create("Offer");
    offer.SetActive(false);
    game::GameManager::Instance->objectsToEnableWhenGameStarts.push_back(&offer);
    Tap();
    EXPECT_TRUE(offer.activeSelf());
    offer.SetActive(false);
    Crash();
    Frames(1);
    ASSERT_TRUE(Click("GameManager.SecondChance"));
    Seconds(1.9);
    EXPECT_FALSE(offer.activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(offer.activeSelf());
}

// The lane-index runner's game-over flag: held paused, the HUD hidden, nearby obstacles off, and
// one change of state however many frames it stays set.
TEST_F(RunFlowTest, TheGameOverWatcherHoldsTheRunWhileTheFlagIsSet) {
    Tap();
    Seconds(0.5);
    int changes = 0;
    auto& changed = game::GameStateManager::Instance().OnGameStateChanged;
    const auto token = changed.Add([&](GameState) { ++changes; });
    eng::GameObject& near = eng::GameObject::Create("Near");
    near.tag = "Obstacle";
    near.transform().SetPosition(Runner()->transform().position());
    game::PlayerManager::gameOver = true;
    Seconds(1);
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(game::Score::stopWatchActive);
    EXPECT_FALSE(Shown("Canvas/InGameStuff"));
    EXPECT_FALSE(near.activeSelf());
    game::PlayerManager::gameOver = false;
    changed.Remove(token);
}

// The game state and the stopwatch outlive the reload; the first tap of the new run starts it.
TEST_F(RunFlowTest, PlayAgainReloadsTheRunScene) {
    Tap();
    Seconds(1);
    game::CoinCounter::Instance->coins = 3;
    Crash();
    ASSERT_TRUE(OfferRanOut());
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));
    eng::Ref<eng::GameObject> oldPanel(Find(kGameOver));
    ASSERT_TRUE(Click("GameManager.PlayAgain"));
    Frames(1);
    EXPECT_EQ(engine.activeScene().name, scene);
    EXPECT_FALSE(oldPanel) << "a fresh scene";
    EXPECT_EQ(game::Score::scoreCount, 0);
    EXPECT_EQ(game::CoinCounter::Instance->coins, 0);
    EXPECT_FALSE(Shown(kGameOver));
    EXPECT_TRUE(Find("Canvas/StartingText"));
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_FALSE(game::Score::stopWatchActive);
    Seconds(1);
    EXPECT_EQ(game::Score::scoreCount, 0);

    Tap();
    EXPECT_EQ(State(), GameState::Gameplay);
    EXPECT_TRUE(Runner()->enabled());
    EXPECT_TRUE(Runner()->isGameOn);
}

}  // namespace
}  // namespace content
