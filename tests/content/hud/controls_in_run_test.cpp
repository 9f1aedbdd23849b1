// The run's keys beyond steering: the boosters' own keys, Escape on the continue offer, the tap
// zones, the haptic pulse of a crash, and the pause control rebound.
#include <gtest/gtest.h>

#include "content/hud/run_scene_support.h"
#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_system.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "game/settings/accessibility.h"
#include "game/settings/controls.h"

namespace {

// Key, pad and mouse events are fed to the engine's input, frames are run, and the effect is read
// from panels, stored numbers, the runner's lane or the vibration count. The tests start the run
// themselves, since several depend on what a key does before or after that. AssistTest and
// MoreTimeTest build on the same fixture and put their settings in place through Prepare, once for
// each parameter.
class ControlsInRunTest : public content::testing::RunSceneTest {
protected:
    // Press and release arrive before the same frame, so this is the shortest tap possible and the
    // press has to register although the key is already up. Two frames then run before a test
    // looks at the result.
    void KeyTap(eng::KeyCode k) {
        engine.input().KeyDown(k);
        engine.input().KeyUp(k);
        Frames(2);
    }
    void PadTap(eng::PadButton b) {
        engine.input().PadButtonDown(b);
        engine.input().PadButtonUp(b);
        Frames(2);
    }
    // The device defaults and the key bindings are static. A pause key moved to P, for example,
    // would otherwise carry over into the next test.
    void TearDown() override {
        game::Accessibility::SetDeviceDefaults({});
        game::Controls::UseDefaults();
        RunSceneTest::TearDown();
    }
};

TEST_F(ControlsInRunTest, OneAndTwoOrXAndYTakeTheBoosterOffersWhileTheyShow) {
    SetPref("HeadStartNum", 1);
    SetPref("ScoreBoosterNum", 1);
    KeyTap(eng::KeyCode::Alpha1);  // before the start: no offer to take
    EXPECT_EQ(Pref("HeadStartNum"), 1);
    KeyTap(eng::KeyCode::Space);
    ASSERT_TRUE(Shown("Canvas/InGameStuff/HeadStart"));
    KeyTap(eng::KeyCode::Alpha1);
    EXPECT_EQ(Pref("HeadStartNum"), 0);
    // The first offer was taken by key and this one by pad, so both kinds of input are tried in
    // one run.
    PadTap(eng::PadButton::Y);
    EXPECT_EQ(Pref("ScoreBoosterNum"), 0);
}

TEST_F(ControlsInRunTest, EscapeOnTheContinueOfferDoesNothingAndTheOfferRunsOn) {
    KeyTap(eng::KeyCode::Return);
    Frames(10);
    Crash();
    Frames(5);
    ASSERT_TRUE(Shown("Canvas/ContinueMenu"));
    KeyTap(eng::KeyCode::Escape);
    EXPECT_TRUE(Shown("Canvas/ContinueMenu"));
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    int said = 0;
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test. The result is added as 0 or 1, which makes said the number of matching entries.
    for (const eng::LogEntry& e : engine.log().entries())
        said += e.text.rfind("Escape: nothing to pause (", 0) == 0;
    EXPECT_EQ(said, 1);
    // The plain offer lasts about 2 s, so 4 s is enough if Escape neither stopped nor restarted
    // its countdown.
    Seconds(4);
    EXPECT_TRUE(Shown("Canvas/GameOverPanel")) << "the offer ran out as it would have";
}

TEST_F(ControlsInRunTest, AReboundPauseKeyPausesAndResumesAndEscapeNoLonger) {
    ASSERT_EQ(game::Controls::BindKey(game::Action::Pause, 0, eng::KeyCode::P), "");
    KeyTap(eng::KeyCode::Space);
    Frames(10);
    KeyTap(eng::KeyCode::Escape);
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    KeyTap(eng::KeyCode::P);
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    KeyTap(eng::KeyCode::P);
    EXPECT_FALSE(Shown("Canvas/PausePanel")) << "on the panel it resumes";
    EXPECT_TRUE(Shown("Canvas/TimerPanel"));
}

TEST_F(ControlsInRunTest, WithTapZonesTheThirdsChangeLaneAndTheMiddleJumpsOrRolls) {
    SetPref("TapZones", 1);
    Tap();  // the first tap only starts the run
    Frames(10);
    EXPECT_EQ(Runner()->m_Side, game::SIDE::Mid);
    const eng::Vector2 screen = engine.ui().screenSize;
    // The touch lasts one frame, and the 30 frames after the release are half a second for the
    // lane change to play out before the next press.
    auto press = [&](float x, float y) {
        engine.input().MouseDown({x, y});
        Frames(1);
        engine.input().MouseUp({x, y});
        Frames(30);
    };
    press(screen.x * 0.1f, screen.y * 0.5f);
    EXPECT_EQ(Runner()->m_Side, game::SIDE::Left);
    // The right third moves one lane over, not to the right lane: coming from the left, the runner
    // ends in the middle.
    press(screen.x * 0.9f, screen.y * 0.3f);
    EXPECT_EQ(Runner()->m_Side, game::SIDE::Mid);
    engine.input().MouseDown({screen.x * 0.5f, screen.y * 0.7f});
    // Height is checked while the touch is still held, so the jump has to start on the press and
    // not on the release.
    Frames(3);
    EXPECT_GT(Runner()->transform().position().y, 0.1f) << "the top of the middle jumps";
    engine.input().MouseUp({screen.x * 0.5f, screen.y * 0.7f});
    Frames(90);
    EXPECT_EQ(Runner()->m_Side, game::SIDE::Mid) << "no swipe came after the taps";
}

TEST_F(ControlsInRunTest, ACrashPulsesWhereTheDeviceCanVibrateUnlessHapticsAreOff) {
    struct Case {
        bool canVibrate;
        int setting;  // -1: never chosen
        // The pulses expected. An unset choice of -1 pulses where the device can, 0 silences it,
        // and 1 cannot make a device without vibration pulse.
        int pulses;
    } cases[] = {{true, -1, 1}, {true, 1, 1}, {true, 0, 0}, {false, -1, 0}, {false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.canVibrate) + " " + std::to_string(c.setting));
        game::Accessibility::SetDeviceDefaults({.canVibrate = c.canVibrate});
        SetPref("Haptics", c.setting);
        // The engine's count runs on through the loop, so a case is judged by the increase and not
        // by the total.
        const int before = engine.vibrations();
        game::Accessibility::Pulse();
        EXPECT_EQ(engine.vibrations(), before + c.pulses);
    }
    // The last case left a device that cannot vibrate, so the settings are put back before the
    // real crash is tried.
    game::Accessibility::SetDeviceDefaults({.canVibrate = true});
    SetPref("Haptics", -1);
    Tap();
    Frames(10);
    const int before = engine.vibrations();
    Crash();
    Frames(2);
    EXPECT_EQ(engine.vibrations(), before + 1);
}

// The assist mode: the engine's time scale sets the game speed, so the forward speed in units per
// second of real time follows it, and a roll covers the same stretch of track at every speed.
class AssistTest : public ControlsInRunTest, public ::testing::WithParamInterface<std::pair<int, float>> {
protected:
    void Prepare() override {
        SetPref("AssistSpeed", GetParam().first);
        // True for the 70 percent case alone, so that case runs with both assists on.
        SetPref("AssistMoreTime", GetParam().first == 70);
    }
};

TEST_P(AssistTest, ForwardSpeedInRealTimeFollowsTheGameSpeed) {
    const auto [percent, unitsPerSecond] = GetParam();
    Tap();
    Frames(30);
    const float z0 = Runner()->transform().position().z;
    Frames(60);  // one second of real time: 60 frames of 1/60 s
    // The expected speeds are 14 times the percentage: 85 gives 11.9 and 70 gives 9.8 units in the
    // second.
    EXPECT_NEAR(Runner()->transform().position().z - z0, unitsPerSecond, 0.05f) << percent;

    // A roll is as long on the track at every speed.
    engine.input().KeyDown(eng::KeyCode::DownArrow);
    Frames(1);
    engine.input().KeyUp(eng::KeyCode::DownArrow);
    // Taken one frame after the key went down, so the measured stretch can lack a frame's travel,
    // about 0.23 units at 14 a second. The tolerance of 0.6 leaves room for that.
    const float rollStart = Runner()->transform().position().z;
    ASSERT_TRUE(RunUntil([&] { return !Runner()->isSliding; }));
    const float rolled = Runner()->transform().position().z - rollStart;
    // RollTime is in game time, so a slower game makes the roll last longer in real time but not
    // on the track. That is why the percentage does not appear here.
    EXPECT_NEAR(rolled, game::PlayerControllerV2::kDefaultForwardSpeed * Runner()->RollTime(), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AssistTest,
                         ::testing::Values(std::pair{100, 14.0f}, std::pair{85, 11.9f}, std::pair{70, 9.8f}),
                         [](const auto& p) { return std::to_string(p.param.first); });

class MoreTimeTest : public ControlsInRunTest, public ::testing::WithParamInterface<bool> {
protected:
    void Prepare() override { SetPref("AssistMoreTime", GetParam()); }
};

TEST_P(MoreTimeTest, TheContinueOfferStaysTwiceAsLongAndTheBestIsKeptApart) {
    const bool more = GetParam();
    Tap();
    Seconds(2);
    Crash();
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The condition doubles as a frame counter, so the offer's length is measured by how often
        // it is asked: about 120 times for 2 s and 240 for 4 s.
        ++frames;
        return Shown("Canvas/GameOverPanel");
    }));
    EXPECT_NEAR(static_cast<float>(frames) / 60, more ? 4.0f : 2.0f, 0.2f);
    game::Score::scoreCount = 123;
    ASSERT_TRUE(RunUntil([&] { return !net->IsShowing(); }));  // the interstitial at the run's end
    Frames(2);
    // The two checks together demand that one of the stored bests is above zero and the other is
    // not, so a score written to both would fail.
    EXPECT_EQ(Pref("HighScore") > 0, !more);
    EXPECT_EQ(Pref("AssistHighScore") > 0, more) << "a best made with the assist is kept apart";
}

INSTANTIATE_TEST_SUITE_P(Choice, MoreTimeTest, ::testing::Bool());

}  // namespace
