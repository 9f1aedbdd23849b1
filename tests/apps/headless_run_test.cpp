// Runs of the real scenes through the binary: what the dump holds, that it repeats byte for byte,
// preferences set up from the command line, and presses a player could not make.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_runner.h"
#include "tests/support/run_support.h"

namespace {

using testsupport::Json;
using testsupport::RunResult;
using testsupport::RunTrilane;
using testsupport::TempDir;

using testsupport::ReadFile;

// A failed ASSERT returns from this helper only; the caller carries on with its next check. The
// helper has to return void for that to compile.
void ExpectPosition(const Json& p) {
    ASSERT_TRUE(p.IsArray());
    ASSERT_EQ(p.size(), 3u);
    for (const Json& c : p.items()) EXPECT_TRUE(c.IsNumber());
}

// Every field a dump and each of its snapshots hold.
void ExpectStateFields(const Json& d) {
    // Called for the final dump and for each snapshot, so it may demand only what both hold. The
    // run block and the snapshots list are left to the callers.
    EXPECT_TRUE(d["frame"].IsNumber());
    EXPECT_TRUE(d["time"].IsNumber());
    EXPECT_TRUE(d["scene"].IsString());
    EXPECT_TRUE(d["gameState"].AsString() == "Gameplay" || d["gameState"].AsString() == "Paused");
    for (const char* kind : {"ints", "floats", "strings"}) EXPECT_TRUE(d["prefs"][kind].IsObject()) << kind;
    // The arrays are asserted before they are walked, since a loop over something empty or of
    // another kind could pass without checking anything.
    ASSERT_TRUE(d["log"].IsArray());
    for (const Json& line : d["log"].items()) {
        EXPECT_TRUE(line["frame"].IsNumber());
        EXPECT_TRUE(line["level"].AsString() == "info" || line["level"].AsString() == "error");
        EXPECT_TRUE(line["text"].IsString());
    }
    ASSERT_TRUE(d["sounds"].IsArray());
    for (const Json& s : d["sounds"].items()) EXPECT_TRUE(s["frame"].IsNumber() && s["name"].IsString());
    ASSERT_TRUE(d["scenes"].IsArray());
    ASSERT_GE(d["scenes"].size(), 1u);
    // The scene a run starts in is recorded too, at frame 0, so the list has an entry even when no
    // scene is loaded later.
    EXPECT_EQ(d["scenes"][0]["frame"].AsInt(), 0);
    ASSERT_TRUE(d["objects"].IsArray());
    ASSERT_FALSE(d["objects"].items().empty());
    bool sawButton = false, sawText = false;
    for (const Json& o : d["objects"].items()) {
        EXPECT_TRUE(o["path"].IsString());
        EXPECT_TRUE(o["tag"].IsString());
        EXPECT_TRUE(o["layer"].IsNumber());
        EXPECT_TRUE(o["active"].IsBool());
        ExpectPosition(o["position"]);
        // Only UI objects carry a rect, so its absence is accepted here; an object with a text,
        // button or slider but no rect fails just below.
        if (o.Has("rect")) {
            ASSERT_EQ(o["rect"].size(), 4u);
            for (const Json& c : o["rect"].items()) EXPECT_TRUE(c.IsNumber());
        }
        EXPECT_TRUE(!(o.Has("text") || o.Has("button") || o.Has("slider")) || o.Has("rect"))
            << "every UI object has its rect: " << o["path"].AsString();
        if (o.Has("text")) sawText = o["text"].IsString();
        if (o.Has("button")) {
            sawButton = true;
            EXPECT_TRUE(o["button"]["interactable"].IsBool());
            EXPECT_TRUE(o["button"]["binds"].IsArray());
        }
        if (o.Has("slider")) {
            for (const char* f : {"min", "max", "value"}) EXPECT_TRUE(o["slider"][f].IsNumber()) << f;
        }
    }
    EXPECT_TRUE(sawButton);
    EXPECT_TRUE(sawText);
}

TEST(HeadlessRun, AScriptedRunDumpsEveryFieldAndTheSnapshotsAsked) {
    // The snapshot frames are asked for as 90, 0, 30, to show that the dump lists them by frame
    // and not in the order of the options. The script mixes taps, keys, swipes and raw touches, so
    // each form has to be accepted in one run.
    auto r = RunTrilane(
        {"--scene", "SceneRoad", "--frames", "120", "--dump-at", "90", "--dump-at", "0", "--dump-at", "30"},
        "10 tap\n40 key-tap Left\n60 swipe right\n80 touch began 500 900\n84 touch ended 500 700\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump) << r.dumpError;
    const Json& d = *r.dump;
    ExpectStateFields(d);
    EXPECT_EQ(d["frame"].AsInt(), 120);
    // 120 frames make 2.0 seconds, a frame time of 1/60 s. The tolerance allows for rounding as
    // the frame times add up.
    EXPECT_NEAR(d["time"].AsNumber(), 2.0, 1e-3);
    EXPECT_EQ(d["scene"].AsString(), "SceneRoad");
    EXPECT_EQ(d["scenes"][0]["name"].AsString(), "SceneRoad");

    const Json& run = d["run"];
    ASSERT_TRUE(run.IsObject());
    EXPECT_TRUE(run["score"].IsNumber());
    EXPECT_TRUE(run["multiplier"].IsNumber());
    EXPECT_TRUE(run["stopWatchActive"].IsBool());
    EXPECT_TRUE(run["coins"].IsNumber());
    ExpectPosition(run["player"]);
    EXPECT_TRUE(run["side"].AsString() == "Left" || run["side"].AsString() == "Mid" ||
                run["side"].AsString() == "Right");

    const Json& snaps = d["snapshots"];
    ASSERT_EQ(snaps.size(), 3u);
    long long frames[] = {0, 30, 90};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectStateFields(snaps[i]);
        EXPECT_EQ(snaps[i]["frame"].AsInt(), frames[i]);
        EXPECT_TRUE(snaps[i]["run"].IsObject());
        // Snapshots do not nest: the list belongs to the final dump alone.
        EXPECT_FALSE(snaps[i].Has("snapshots"));
    }
    EXPECT_NE(r.err.find("trilane: 120 frames of SceneRoad"), std::string::npos) << r.err;
}

TEST(HeadlessRun, TheSameSeedScriptAndFrameTimeGiveTheSameBytes) {
    // Both runs share the seed, the script and the autopilot, so random choices and input have to
    // repeat as well as the physics of 400 frames. Anything taken from the clock or from memory
    // addresses would show up as a difference.
    const std::vector<std::string> args{"--scene", "SceneRoad",   "--frames",  "400", "--seed",
                                        "7",       "--autopilot", "--dump-at", "200"};
    const std::string script = "5 tap\n50 swipe left\n120 key-tap Up\n200 swipe down\n300 key-tap D\n";
    RunResult a = RunTrilane(args, script);
    RunResult b = RunTrilane(args, script);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // Two empty dumps would compare equal, so one is checked for content first.
    ASSERT_FALSE(a.dumpText.empty());
    // Compared with == so that a failure prints the short message and not two whole dumps.
    EXPECT_TRUE(a.dumpText == b.dumpText) << "the two dumps differ";
    EXPECT_EQ(a.err, b.err);
}

// The run's process-wide flags keep their values across scene loads; a run started afresh in the
// same process (a soak, a benchmark's repeats) must still play as the first did. The first run
// ends mid-run, its stopwatch on and its state Gameplay, a second then a third run follow it.
TEST(HeadlessRun, RunsOneAfterAnotherInOneProcessGiveTheSameBytes) {
    TempDir dir;
    std::vector<std::string> dumps;
    for (int i = 0; i < 3; ++i) {
        const std::string path = dir.File("run" + std::to_string(i) + ".json");
        ASSERT_EQ(headless::HeadlessRunner::Main(
                      {"--scene", "SceneRoad", "--frames", "600", "--autopilot", "--dump", path}),
                  headless::HeadlessRunner::kRan);
        dumps.push_back(ReadFile(path));
    }
    ASSERT_FALSE(dumps[0].empty());
    EXPECT_TRUE(dumps[0] == dumps[1]) << "the second run differs from the first";
    EXPECT_TRUE(dumps[0] == dumps[2]) << "the third run differs from the first";
}

TEST(HeadlessRun, PrefsFromTheCommandLineAreStoredBeforeTheFirstFrame) {
    TempDir dir;
    std::string prefs = dir.File("prefs");
    // PlayAgainCoinNum is given twice and the later 8 must win over the 7. The string value "a
    // b=c:d" itself contains = and :, so only the first of each may split the argument, and the
    // key "Player Name" has a space.
    auto r = RunTrilane({"--frames", "2", "--prefs", prefs, "--pref", "PlayAgainCoinNum=int:7", "--pref",
                         "SFX=float:-12.25", "--pref", "Player Name=string:a b=c:d", "--pref",
                         "PlayAgainCoinNum=int:8", "--dump-at", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump) << r.dumpError;
    const Json& end = *r.dump;
    // The snapshot of frame 0 is what proves the values were in place before the game ran; the
    // final dump alone would also pass if they were stored later.
    for (const Json* d : {&end, &end["snapshots"][0]}) {
        EXPECT_EQ((*d)["prefs"]["ints"]["PlayAgainCoinNum"].AsInt(), 8);
        // -12.25 has an exact binary form, so it must come back without any rounding.
        EXPECT_DOUBLE_EQ((*d)["prefs"]["floats"]["SFX"].AsNumber(), -12.25);  // decibels, within the slider
        EXPECT_EQ((*d)["prefs"]["strings"]["Player Name"].AsString(), "a b=c:d");
    }
    // The menu read the balance as it built itself.
    if (const Json* shown = r.Object("Canvas/PlayAgainCoins/Value")) {
        EXPECT_EQ((*shown)["text"].AsString(), "8");
    }

    // They are in the store for the next run.
    auto again = RunTrilane({"--frames", "1", "--prefs", prefs});
    // This run gets the same file but no --pref, so the values can only come from what the first
    // run saved, including the string with its space, = and :.
    ASSERT_TRUE(again.dump) << again.dumpError;
    EXPECT_EQ((*again.dump)["prefs"]["ints"]["PlayAgainCoinNum"].AsInt(), 8);
    EXPECT_EQ((*again.dump)["prefs"]["strings"]["Player Name"].AsString(), "a b=c:d");
}

TEST(HeadlessRun, ClickingAnInactiveButtonIsAnErrorLineNamingIt) {
    // Zero frames still give a dump of the menu as built, enough to look for the first inactive
    // button without naming one here.
    auto first = RunTrilane({"--frames", "0"});
    ASSERT_TRUE(first.dump) << first.dumpError;
    std::string path;
    for (const Json& o : (*first.dump)["objects"].items())
        if (o.Has("button") && !o["active"].AsBool()) {
            path = o["path"].AsString();
            break;
        }
    // Without such a button there is nothing to press, and an empty path would make a meaningless
    // click command.
    if (path.empty()) GTEST_SKIP() << "the menu has no inactive button";

    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        std::vector<std::string> args{"--frames", "5"};
        if (verbose) args.push_back("--verbose");
        // The click is refused but the run goes on: the exit code stays 0, and the log line must
        // carry frame 2, the frame the script gave.
        auto r = RunTrilane(args, "2 click " + path + "\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.dump) << r.dumpError;
        std::string expected = "click " + path + ": the button is not active in the hierarchy";
        bool found = false;
        for (const Json& line : (*r.dump)["log"].items())
            if (line["text"].AsString() == expected) {
                found = true;
                EXPECT_EQ(line["level"].AsString(), "error");
                EXPECT_EQ(line["frame"].AsInt(), 2);
            }
        EXPECT_TRUE(found) << r.dumpText.substr(0, 2000);
        // Log lines reach stderr as they happen only when asked.
        EXPECT_EQ(r.err.find(expected) != std::string::npos, verbose) << r.err;
    }
}

TEST(HeadlessRun, AClickByBindingPressesTheButtonAndTheSceneLoadIsRecorded) {
    // The dump goes to standard output here instead of a file, and it still has to parse. The
    // button is named by the method it is bound to, so the script does not depend on where it sits
    // in the canvas.
    auto r = RunTrilane({"--frames", "6", "--dump", "-"}, "2 click @MapSelector.StartGame\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.dump) << r.dumpError;
    const Json& d = *r.dump;
    // Exactly two entries: the menu and the scene the button loaded. A second load from the same
    // press would make three.
    ASSERT_EQ(d["scenes"].size(), 2u) << r.out.substr(0, 2000);
    EXPECT_EQ(d["scenes"][0]["name"].AsString(), "Menu");
    EXPECT_EQ(d["scenes"][1]["frame"].AsInt(), 3);  // released at frame 3, loaded at its end
    EXPECT_TRUE(d["run"].IsObject());
    // No --dump-at was given, so looking up a first snapshot must not yield an object.
    EXPECT_FALSE(d["snapshots"][0].IsObject());
    // A menu dump has no run block.
    auto menu = RunTrilane({"--frames", "1"});
    ASSERT_TRUE(menu.dump) << menu.dumpError;
    EXPECT_FALSE(menu.dump->Has("run"));
}

// A test driving the game finds where to press in the dump: the pause button's rect, laid out
// for each screen, is where a press pauses the run.
TEST(HeadlessRun, EachUiObjectsRectIsWhereAPressOnThatScreenLands) {
    for (const char* screen : {"1080x1920", "540x960"}) {
        SCOPED_TRACE(screen);
        // Shared by both runs below, so the layout measured in the first is the one pressed in the
        // second.
        const std::vector<std::string> args{"--scene", "SceneRoad", "--screen", screen, "--frames", "40"};
        RunResult look = RunTrilane(args, "10 tap\n");
        ASSERT_TRUE(look.dump) << look.dumpError;
        const Json* pause = look.Object("Canvas/InGameStuff/PauseButton");
        ASSERT_TRUE(pause);
        const Json& r = (*pause)["rect"];
        const Json& canvas = (*look.Object("Canvas"))["rect"];
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(screen, "%dx%d", &w, &h), 2);
        // The canvas rect is in pixels of the chosen screen, with width and height as its third
        // and fourth numbers, so a button's rect can be used as a pointer position without
        // scaling.
        EXPECT_EQ(canvas[2].AsNumber(), w);
        EXPECT_EQ(canvas[3].AsNumber(), h);
        EXPECT_GE(r[0].AsNumber(), 0);
        EXPECT_LE(r[0].AsNumber() + r[2].AsNumber(), w);
        EXPECT_LE(r[1].AsNumber() + r[3].AsNumber(), h);
        // Takes the middle of the rect and drops the fraction: a left edge at 900 and a width of
        // 101 would give 950.5, pressed at 950. An edge would leave no room for that rounding.
        const std::string at = std::to_string(static_cast<int>(r[0].AsNumber() + r[2].AsNumber() / 2)) + " " +
                               std::to_string(static_cast<int>(r[1].AsNumber() + r[3].AsNumber() / 2));
        // The tap at frame 10 is repeated because it starts the run, and pausing needs one under
        // way. The press lasts from frame 30 to 31, which leaves time before frame 40 for the
        // panel to show.
        RunResult press = RunTrilane(args, "10 tap\n30 mouse down " + at + "\n31 mouse up " + at + "\n");
        ASSERT_TRUE(press.dump) << press.dumpError;
        EXPECT_EQ((*press.dump)["gameState"].AsString(), "Paused");
        EXPECT_TRUE((*press.Object("Canvas/PausePanel"))["active"].AsBool());
    }
}

// The window's Escape and focus loss have script forms, and they pause the same way there.
TEST(HeadlessRun, EscapeAndAFocusLossInAScriptPauseTheRunAsInTheWindow) {
    // In the second case focus returns at frame 45 and the run is still paused at 60, so regaining
    // focus must not resume it. In the third, Escape and the focus loss come before the tap at
    // frame 20 that starts the run, and neither may be remembered and pause it later.
    struct Case {
        const char* script;
        const char* state;
    } cases[] = {
        {"10 tap\n40 key-tap Escape\n", "Paused"},
        {"10 tap\n40 focus lost\n45 focus gained\n", "Paused"},
        {"5 key-tap Escape\n6 focus lost\n20 tap\n", "Gameplay"},  // nothing to pause yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult r = RunTrilane({"--scene", "SceneRoad", "--frames", "60"}, c.script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.dump) << r.dumpError;
        EXPECT_EQ((*r.dump)["gameState"].AsString(), c.state);
        // The panel has to agree with the state both ways, so a pause without its panel, or a
        // panel left over a running game, fails.
        EXPECT_EQ((*r.Object("Canvas/PausePanel"))["active"].AsBool(), std::string(c.state) == "Paused");
    }
}

// Away from the window (focus lost, page hidden) no game time passes: the continue offer and the
// booster offers wait for the player, and go on once they are back. (During the resume countdown
// the lost focus pauses the run, which holds the countdown.)
TEST(HeadlessRun, WhileTheFocusIsAwayNoGameTimePassesAndTheOffersWait) {
    RunResult plain = RunTrilane({"--scene", "SceneRoad", "--frames", "1200"}, "10 tap\n");
    ASSERT_TRUE(plain.dump) << plain.dumpError;
    long long crash = -1;
    for (const Json& s : (*plain.dump)["sounds"].items())
        if (s["name"].AsString() == "GameOver" && crash < 0) crash = s["frame"].AsInt();
    ASSERT_GT(crash, 100);
    struct Case {
        const char* what;
        std::string script;
        long long away;  // the frame the focus goes; it comes back 600 frames later
        const char* waiting;
    };
    const Case cases[] = {
        {"the continue offer", "10 tap\n", crash + 20, "Canvas/ContinueMenu"},
        {"the booster offers", "10 tap\n", 40, "Canvas/InGameStuff/HeadStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long back = c.away + 600;
        const std::string script =
            c.script + std::to_string(c.away) + " focus lost\n" + std::to_string(back) + " focus gained\n";
        RunResult r = RunTrilane({"--scene", "SceneRoad", "--pref", "PlayAgainCoinNum=int:5", "--frames",
                                  std::to_string(back + 800), "--dump-at", std::to_string(c.away),
                                  "--dump-at", std::to_string(back - 1)},
                                 script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.dump) << r.dumpError;
        const Json* gone = nullptr;
        const Json* returned = nullptr;
        for (const Json& snap : (*r.dump)["snapshots"].items())
            (snap["frame"].AsInt() == c.away ? gone : returned) = &snap;
        ASSERT_TRUE(gone && returned);
        EXPECT_EQ((*gone)["time"].AsNumber(), (*returned)["time"].AsNumber()) << "no game time passed";
        bool shown = false;
        for (const Json& o : (*returned)["objects"].items())
            if (o["path"].AsString() == c.waiting) shown = o["active"].AsBool();
        EXPECT_TRUE(shown) << c.waiting << " still waits for the player";
        EXPECT_FALSE((*r.Object(c.waiting))["active"].AsBool()) << "and runs out after the return";
    }
}

// A double click on Play: the first click loads the run, the second (40 ms later, as a mouse
// gives it) lands on the new scene and must not count as the run's first tap. A click a quarter
// of a second or more after the load does.
TEST(HeadlessRun, ADoubleClickOnPlayDoesNotStartTheRunByItself) {
    auto click = [](int frame) {  // the menu's Play button, pressed and released in one frame
        return std::to_string(frame) + " mouse down 410 420\n" + std::to_string(frame) +
               " mouse up 410 420\n";
    };
    struct Case {
        int second;  // the frame of the second click; the first loads the run in frame 5
        bool started;
    };
    for (Case c : {Case{7, false} /* 33 ms */, Case{18, false} /* 217 ms */, Case{22, true} /* 283 ms */}) {
        SCOPED_TRACE(c.second);
        RunResult r = RunTrilane({"--scene", "Menu", "--frames", "60"}, click(5) + click(c.second));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(r.dump) << r.dumpError;
        ASSERT_EQ((*r.dump)["scene"].AsString(), "SceneRoad");
        EXPECT_EQ((*r.dump)["run"]["stopWatchActive"].AsBool(), c.started);
    }
}

}  // namespace
