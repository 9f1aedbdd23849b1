// Pause, resume and the resume countdown: the state and the stopwatch through a pause, the
// countdown's "0" format, and a pause pressed during the countdown.
#include "game/run/pause_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/widgets.h"
#include "game/run/game_state_manager.h"
#include "game/run/score.h"
#include "game/run/timer.h"

namespace game {
namespace {

// Puts a Timer and a PauseController on one object in a running scene, with both panels hidden and
// the stopwatch on, as in the middle of a run. State changes are recorded, so tests can check the
// order of transitions as well as the final state.
class PauseControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStateManager::ResetToProcessStart();
        // Subscribed after the reset, so the list starts empty. The listener holds a pointer to
        // this fixture and is of use only while the test runs.
        GameStateManager::Instance().OnGameStateChanged.Add([this](GameState s) { events.push_back(s); });
        Score::stopWatchActive = true;
        engine.BeginBuild();
        eng::GameObject& g = eng::GameObject::Create("GameManager");
        timer = &g.AddComponent<Timer>();
        pause = &g.AddComponent<PauseController>();
        pausePanel = &eng::GameObject::Create("PausePanel");
        timerPanel = &eng::GameObject::Create("TimerPanel");
        pausePanel->SetActive(false);
        timerPanel->SetActive(false);
        timer->timerPanel = timerPanel;
        timer->currentTimeText = &eng::GameObject::Create("Countdown").AddComponent<eng::Text>();
        pause->pausePanel = pausePanel;
        engine.EndBuild();
        // One frame passes before the test body, so its calls meet a scene that is already
        // running.
        engine.Frame(1.0 / 60);
    }
    // Game state and stopwatch are static and outlive the fixture, so both are put back for the
    // next test.
    void TearDown() override {
        GameStateManager::ResetToProcessStart();
        Score::stopWatchActive = false;
    }
    GameState State() { return GameStateManager::Instance().CurrentGameState; }
    // Frames of 1/60 s until the countdown ends; the texts it showed on the way, without repeats.
    std::vector<std::string> CountDown(int& frames) {
        std::vector<std::string> shown;
        frames = 0;
        // The limit of 1000 frames keeps a countdown that never ends from hanging the test. The
        // frame counts checked by the callers would then fail.
        while (timer->timerActive && frames < 1000) {
            // Checked before each frame, so the final frame, which ends the countdown and starts
            // the run, is not held to it.
            EXPECT_EQ(State(), GameState::Paused) << "the run waits for the end of the countdown";
            EXPECT_FALSE(Score::stopWatchActive);
            engine.Frame(1.0 / 60);
            ++frames;
            // Only changes of the text are kept. A second "3" in the list therefore means that the
            // text went back to 3 after showing something else.
            if (shown.empty() || shown.back() != timer->currentTimeText->text)
                shown.push_back(timer->currentTimeText->text);
        }
        return shown;
    }

    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    Timer* timer = nullptr;
    PauseController* pause = nullptr;
    eng::GameObject* pausePanel = nullptr;
    eng::GameObject* timerPanel = nullptr;
    std::vector<GameState> events;
};

TEST_F(PauseControllerTest, PauseThenResumeRunsTheCountdownBeforeTheRunGoesOn) {
    pause->PauseGame();
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_FALSE(Score::stopWatchActive);
    EXPECT_TRUE(pausePanel->activeSelf());

    pause->ResumeGame();
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_TRUE(timerPanel->activeSelf());
    EXPECT_EQ(State(), GameState::Paused) << "resume prepares, the countdown applies";
    int frames = 0;
    // The text is the nearest whole number of the seconds left: "3" from 3.0 down to 2.5, "2" down
    // to 1.5, then "1" until the end at 1.0.
    EXPECT_EQ(CountDown(frames), (std::vector<std::string>{"3", "2", "1", "3"}))
        << "the counter shows 3, 2, 1 and, once over, the reset value";
    // From 3 s down to 1 s is 2 s, or 120 frames of 1/60 s. One frame of slack covers rounding in
    // the summed frame times.
    EXPECT_NEAR(frames, 120, 1) << "it ends with one second left";
    EXPECT_EQ(State(), GameState::Gameplay);
    EXPECT_TRUE(Score::stopWatchActive);
    EXPECT_FALSE(timerPanel->activeSelf());
    // Exactly two changes: ResumeGame itself raised none.
    EXPECT_EQ(events, (std::vector<GameState>{GameState::Paused, GameState::Gameplay}));
}

// A pause during the resume countdown used to set Gameplay (what the resume had prepared) while
// the pause panel showed. It now always pauses, and holds the countdown until the next resume.
TEST_F(PauseControllerTest, APauseDuringTheCountdownKeepsTheRunPausedUntilTheNextResume) {
    pause->PauseGame();
    pause->ResumeGame();
    // Uses up 0.5 s of the 2 s countdown, which leaves 1.5 s, the 90 frames expected after the
    // next resume.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
    pause->PauseGame();
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_FALSE(timerPanel->activeSelf());
    // 300 frames are 5 s, longer than the whole countdown, so one that was still running would
    // have ended by now.
    for (int i = 0; i < 300; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(State(), GameState::Paused) << "nothing resumes the run behind the pause panel";
    EXPECT_FALSE(Score::stopWatchActive);

    pause->ResumeGame();
    int frames = 0;
    CountDown(frames);
    EXPECT_NEAR(frames, 90, 1) << "the held countdown carries on from where it stood";
    EXPECT_EQ(State(), GameState::Gameplay);
    // The second PauseGame adds no event, since the state was Paused already.
    EXPECT_EQ(events, (std::vector<GameState>{GameState::Paused, GameState::Gameplay}));
}

// After 60 frames about 2 s are left. A restart would put the time back to 3, so an unchanged
// value shows that the running countdown was kept.
TEST_F(PauseControllerTest, StartTimerWhileRunningOnlyShowsThePanelAgain) {
    timer->StartTimer();
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    const float left = timer->currentTime;
    // Hidden by hand, so that only the second StartTimer can have made it visible.
    timerPanel->SetActive(false);
    timer->StartTimer();
    EXPECT_TRUE(timerPanel->activeSelf());
    EXPECT_FLOAT_EQ(timer->currentTime, left);
}

TEST(TimerFormatTest, TheCountdownShowsTheNearestWholeNumberHalvesAwayFromZero) {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    engine.BeginBuild();
    auto& timer = eng::GameObject::Create("Timer").AddComponent<Timer>();
    timer.currentTimeText = &eng::GameObject::Create("Text").AddComponent<eng::Text>();
    engine.EndBuild();
    engine.Frame(1.0 / 60);
    struct Case {
        float left;
        const char* shown;
    };
    // The halves tell the rounding modes apart: rounding to even would show 2.5 as "2" and 0.5 as
    // "0". 2.49 guards against rounding everything up.
    for (Case c : {Case{2.5f, "3"}, Case{1.5f, "2"}, Case{2.49f, "2"}, Case{3.0f, "3"}, Case{0.5f, "1"}}) {
        // The countdown was never started, so the frame formats this value without taking time off
        // it. Otherwise 2.5 would already have dropped below the half.
        timer.currentTime = c.left;
        engine.Frame(1.0 / 60);
        EXPECT_EQ(timer.currentTimeText->text, c.shown) << c.left;
    }
}

}  // namespace
}  // namespace game
