// Whole sessions played with the keys alone and with a pad alone, through the binary: the menu,
// Play, a run, pause, resume, game over and Play again, with no pointer event at all; and a key
// rebound in the store steers the next run while the old key no longer does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/run_support.h"

namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;

const Json* ObjectIn(const Json& state, const std::string& path) {
    for (const Json& o : state["objects"].items())
        if (o["path"].AsString() == path) return &o;
    return nullptr;
}

bool Active(const Json& state, const std::string& path) {
    const Json* o = ObjectIn(state, path);
    return o && (*o)["active"].AsBool();
}

bool Focused(const Json& state, const std::string& path) {
    const Json* o = ObjectIn(state, path);
    return o && (*o)["button"]["focused"].AsBool();
}

// The paths of every button marked focused: never more than one.
std::vector<std::string> FocusedButtons(const Json& state) {
    std::vector<std::string> out;
    for (const Json& o : state["objects"].items())
        if (o["button"]["focused"].AsBool()) out.push_back(o["path"].AsString());
    return out;
}

struct Player {
    std::string name;
    std::string press;  // presses the focused button (on the menu: Play) and starts the run
    std::string right;  // one lane to the right
    std::string pause;  // pauses, and on the pause panel resumes
    std::string next;   // moves the focus down
};

// Down and up in one frame, as a quick press gives it.
std::string Tap(const std::string& verb, const std::string& what) {
    return verb + " down " + what + "\n%F " + verb + " up " + what;
}

void PrintTo(const Player& p, std::ostream* os) {
    *os << p.name;
}

class KeysAndPadPlayTest : public ::testing::TestWithParam<Player> {};

TEST_P(KeysAndPadPlayTest, MenuPlayRunPauseResumeGameOverAndPlayAgainWithoutThePointer) {
    const Player& p = GetParam();
    auto at = [](int frame, const std::string& what) {
        // "%F" in a two-line press is the same frame again.
        std::string out;
        std::string line = what;
        for (std::size_t cut; (cut = line.find("\n%F ")) != std::string::npos;) {
            out += std::to_string(frame) + " " + line.substr(0, cut) + "\n";
            line = line.substr(cut + 4);
        }
        return out + std::to_string(frame) + " " + line + "\n";
    };
    const std::string opening =
        at(5, p.press) + at(30, p.press) + at(60, p.right) + at(90, p.pause) + at(120, p.pause);
    // First the run to its end, to learn when the game-over panel is up (the run is the same
    // every time: the same seed, the same presses).
    std::vector<std::string> args{"--frames", "2400"};
    for (int f : {4, 35, 66, 100, 130}) {
        args.push_back("--dump-at");
        args.push_back(std::to_string(f));
    }
    for (int f = 600; f <= 2400; f += 30) {
        args.push_back("--dump-at");
        args.push_back(std::to_string(f));
    }
    RunResult first = RunTrilane(args, opening);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(first.dump) << first.dumpError;
    const Json& snaps = (*first.dump)["snapshots"];
    auto snap = [&](int frame) -> const Json& {
        for (const Json& s : snaps.items())
            if (s["frame"].AsInt() == frame) return s;
        ADD_FAILURE() << "no snapshot at " << frame;
        return snaps[0];
    };
    EXPECT_EQ(snap(4)["scene"].AsString(), "Menu");
    EXPECT_EQ(snap(35)["scene"].AsString(), "SceneRoad") << "the press on the menu played";
    EXPECT_EQ(snap(35)["gameState"].AsString(), "Gameplay") << "the second press started the run";
    EXPECT_LT(snap(35)["run"]["player"][1].AsNumber(), 0.05) << "the start did not also jump";
    EXPECT_EQ(snap(66)["run"]["side"].AsString(), "Right");
    EXPECT_TRUE(Active(snap(100), "Canvas/PausePanel"));
    EXPECT_TRUE(Focused(snap(100), "Canvas/PausePanel/Resume")) << "Resume is the panel's default";
    EXPECT_FALSE(Active(snap(130), "Canvas/PausePanel")) << "the pause control resumed";
    EXPECT_TRUE(Active(snap(130), "Canvas/TimerPanel"));

    int over = 0;
    for (const Json& s : snaps.items())
        if (!over && s["frame"].AsInt() >= 600 && Active(s, "Canvas/GameOverPanel") &&
            !Active(s, "Canvas/ContinueMenu"))
            over = static_cast<int>(s["frame"].AsInt());
    ASSERT_GT(over, 0) << "the run never ended";
    EXPECT_EQ(FocusedButtons(snap(over)), std::vector<std::string>{"Canvas/GameOverPanel/PlayAgain"});

    // Then Play again, and a second run started the same way.
    const std::string script = opening + at(over + 5, p.press) + at(over + 40, p.press);
    RunResult second =
        RunTrilane({"--frames", std::to_string(over + 100), "--dump-at", std::to_string(over + 30)}, script);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_TRUE(second.dump) << second.dumpError;
    const Json& d = *second.dump;
    ASSERT_EQ(d["scenes"].size(), 3u) << "menu, the run, the run again";
    EXPECT_EQ(d["scenes"][2]["name"].AsString(), "SceneRoad");
    EXPECT_TRUE(Active(d["snapshots"][0], "Canvas/StartingText")) << "a fresh run waits for its start";
    EXPECT_EQ(d["gameState"].AsString(), "Gameplay");
    EXPECT_TRUE(d["run"]["stopWatchActive"].AsBool());
    for (const char* verb : {" mouse ", " touch ", " tap\n", " click ", " swipe "})
        EXPECT_EQ(script.find(verb), std::string::npos) << "no pointer in the script";
}

INSTANTIATE_TEST_SUITE_P(
    Players, KeysAndPadPlayTest,
    ::testing::Values(Player{"Keys", "key-tap Enter", "key-tap D", "key-tap Escape", "key-tap Down"},
                      Player{"Pad", Tap("pad", "A"), "pad axis LeftX 1\n%F pad axis LeftX 0",
                             Tap("pad", "Start"), Tap("pad", "DpadDown")}),
    [](const ::testing::TestParamInfo<Player>& p) { return p.param.name; });

TEST(KeysAndPadPlay, OnTheMenuTheKeysMoveAVisibleFocusOpenAPanelAndEscapeClosesIt) {
    struct Step {
        std::string press;
        std::string focused;  // after the press; "" for none shown
        bool settingsOpen;
    };
    // "*": shown, and somewhere else than after the step before.
    const Step steps[] = {
        {"", "", false},                         // nothing shows before a key
        {"key-tap Down", "Canvas/Play", false},  // the first key only shows where the focus is
        {"key-tap Tab", "Canvas/Classic", false},
        {"key-down LeftShift", "Canvas/Classic", false},
        {"key-tap Tab", "Canvas/Play", false},  // Shift-Tab goes back
        {"key-up LeftShift", "Canvas/Play", false},
        {"mouse-click", "", false},             // a pointer press hides it
        {"key-tap Tab", "Canvas/Play", false},  // a key brings it back where it was
        {"key-tap Tab", "Canvas/Classic", false},
        {"key-tap Tab", "Canvas/DailyRun", false},
        {"key-tap Tab", "Canvas/Missions", false},
        {"key-tap Tab", "Canvas/Shop", false},
        {"key-tap Tab", "Canvas/Characters", false},
        {"key-tap Tab", "Canvas/Settings", false},
        {"key-tap Enter", "*", true},  // the panel opens with the focus in it
        {"key-tap Escape", "Canvas/Play", false},
        {"pad-tap DpadLeft", "*", false},  // the pad moves it too, to a button lying that way
        {"mouse-click", "", false},
        {"pad-tap A", "", false},  // a press with no focus shown presses Play: the run loads
    };
    std::string script;
    std::vector<std::string> args{"--scene", "Menu", "--frames", "200"};
    int frame = 5;
    for (const Step& s : steps) {
        auto line = [&](const std::string& l) { script += std::to_string(frame) + " " + l + "\n"; };
        if (s.press == "mouse-click") {  // on the backdrop, away from every button
            line("mouse down 540 1900");
            line("mouse up 540 1900");
        } else if (s.press.rfind("pad-tap ", 0) == 0) {
            line("pad down " + s.press.substr(8));
            line("pad up " + s.press.substr(8));
        } else if (s.press.rfind("key-down ", 0) == 0 || s.press.rfind("key-up ", 0) == 0) {
            line("key " + s.press.substr(4, s.press.find(' ') - 4) + " " +
                 s.press.substr(s.press.find(' ') + 1));
        } else if (!s.press.empty()) {
            line(s.press);
        }
        args.push_back("--dump-at");
        args.push_back(std::to_string(frame + 2));
        frame += 5;
    }
    RunResult r = RunTrilane(args, script);
    ASSERT_EQ(r.exitCode, 0) << r.err << script;
    ASSERT_TRUE(r.dump) << r.dumpError;
    const Json& snaps = (*r.dump)["snapshots"];
    ASSERT_EQ(snaps.size(), std::size(steps));
    for (std::size_t i = 0; i + 1 < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + " " + steps[i].press);
        const std::vector<std::string> focused = FocusedButtons(snaps[i]);
        if (steps[i].focused.empty()) {
            EXPECT_TRUE(focused.empty()) << focused.front();
        } else if (steps[i].focused == "*") {
            ASSERT_EQ(focused.size(), 1u);
            EXPECT_NE(focused, FocusedButtons(snaps[i - 1]));
            if (steps[i].settingsOpen) {
                EXPECT_EQ(focused[0].rfind("Canvas/SettingsPanel/", 0), 0u) << focused[0];
            }
        } else
            EXPECT_EQ(focused, std::vector<std::string>{steps[i].focused});
        EXPECT_EQ(Active(snaps[i], "Canvas/SettingsPanel"), steps[i].settingsOpen);
    }
    EXPECT_EQ((*r.dump)["scene"].AsString(), "SceneRoad");
}

// Settings, Controls: Left's first key becomes J. The next run steers left with J and no longer
// with A; the store keeps the choice; the Accessibility page's game speed reaches the run.
TEST(KeysAndPadPlay, AKeyReboundInSettingsSteersTheNextRunAndTheOldKeyNoLonger) {
    const std::string script =
        "5 click Canvas/Settings\n10 click Canvas/SettingsPanel/Controls\n"
        "15 click Canvas/ControlsPanel/Left/Key1\n20 key-tap J\n"
        "22 click Canvas/ControlsPanel/Jump/Key1\n26 key-tap D\n"  // D is Right's: refused
        "30 click Canvas/ControlsPanel/Close\n35 click Canvas/SettingsPanel/Accessibility\n"
        "40 click Canvas/AccessibilityPanel/GameSpeed\n45 click Canvas/AccessibilityPanel/GameSpeed\n"
        "50 click Canvas/AccessibilityPanel/Close\n55 click Canvas/SettingsPanel/Close\n"
        "60 key-tap Enter\n90 key-tap Space\n120 key-tap A\n150 key-tap J\n";
    RunResult r =
        RunTrilane({"--scene", "Menu", "--frames", "180", "--dump-at", "28", "--dump-at", "140"}, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump) << r.dumpError;
    const Json& d = *r.dump;
    const Json* status = ObjectIn(d["snapshots"][0], "Canvas/ControlsPanel/Status");
    ASSERT_TRUE(status);
    EXPECT_EQ((*status)["text"].AsString(), "D already does Right");
    EXPECT_EQ(d["snapshots"][1]["run"]["side"].AsString(), "Mid") << "A no longer steers";
    EXPECT_EQ(d["run"]["side"].AsString(), "Left") << "J does";
    EXPECT_EQ(d["prefs"]["strings"]["ControlLeftKeys"].AsString(), "J Left");
    EXPECT_FALSE(d["prefs"]["strings"].Has("ControlJumpKeys")) << "nothing stored for a refusal";
    EXPECT_EQ(d["prefs"]["ints"]["AssistSpeed"].AsInt(), 70);
}

}  // namespace
