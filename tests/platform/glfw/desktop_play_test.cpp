// The real window played with real X11 input: xdotool clicks, presses keys and drags on an Xvfb
// screen of the test's own, and the game's --dump-at snapshots say when each step has landed.
// Two runs in a row: a click starts the first, D, Escape, Resume, a crash, the offer running out,
// Play again, a quick click starts the second, A. And a drag, as a swipe.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/pref_file.h"
#include "tests/support/json.h"
#include "tests/support/run_support.h"

// Last: Xlib's macros (None, True, Status...) must not reach the headers above.
#ifdef TRILANE_HAVE_X11
#include <X11/Xlib.h>
#endif

extern char** environ;

namespace {

using testsupport::Json;
using testsupport::TempDir;

// ---- How the test drives the window ---------------------------------------------------------

constexpr int kSnapshotEvery = 5;      // frames between the game's snapshots
constexpr int kLastFrame = 20000;      // the window closes by itself after this, whatever happens
constexpr double kStepTimeout = 300;   // seconds for one step to show: a safety net only
const char* kScreen = "2560x1600x24";  // room for every window size tried

bool OnPath(const std::string& program) {
    for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"})
        if (::access((std::string(dir) + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

using testsupport::ReadFile;

// A child process with DISPLAY set; its output goes to a file.
pid_t Spawn(const std::vector<std::string>& args, const std::string& display, const std::string& out,
            int keepFd = -1) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    (void)keepFd;  // inherited as it is: not close-on-exec
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -2;
}

// An Xvfb of the test's own: presses go to this window only, whatever else runs at the same time.
class OwnDisplay {
public:
    bool Start(std::string* why) {
        int fds[2];
        if (::pipe(fds) != 0) return *why = "pipe", false;
        pid_ =
            Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", kScreen, "-nolisten", "tcp"},
                  "", "/dev/null", fds[1]);
        ::close(fds[1]);
        char buf[16] = {};
        std::string number;
        for (;;) {
            ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<std::size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
        ::close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        if (pid_ < 0 || number.empty()) return *why = "Xvfb did not start", false;
        display_ = ":" + number;
        return true;
    }
    ~OwnDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            Wait(pid_, 5);
        }
    }
    const std::string& name() const { return display_; }
    // The X server goes away under whoever uses it.
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        Wait(pid_, 30);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

class DesktopPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef __SANITIZE_THREAD__
        // Real time at ThreadSanitizer's pace: the window runs too slowly for the steps' time-outs,
        // and whole desktop runs are already watched under it elsewhere.
        GTEST_SKIP() << "not under ThreadSanitizer";
#endif
        for (const char* tool : {"Xvfb", "xdotool"})
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (make deps)";
#ifndef TRILANE_HAVE_X11
        GTEST_SKIP() << "built without Xlib";
#endif
        std::string why;
        ASSERT_TRUE(display_.Start(&why)) << why;
    }
    void TearDown() override {
        if (game_ > 0) {
            ::kill(game_, SIGKILL);
            Wait(game_, 5);
        }
    }

    // Opens the game's window on a scene (the run's, unless told).
    void Launch(int width, int height, const std::string& scene = "SceneRoad",
                const std::vector<std::string>& extra = {}) {
        width_ = width, height_ = height;
        dump_ = dir_.File("run" + std::to_string(++launches_) + ".json");
        nextFrame_ = kSnapshotEvery;
        std::vector<std::string> args{testsupport::TrilaneBinary(),
                                      "--scene",
                                      scene,
                                      "--seed",
                                      "3",
                                      "--window",
                                      std::to_string(width) + "x" + std::to_string(height),
                                      "--prefs",
                                      dir_.File("prefs"),
                                      "--ad-fill",
                                      "0",
                                      "--frames",
                                      std::to_string(kLastFrame),
                                      "--dump",
                                      dump_};
        // A 60th of a second of game time a frame, however long the frame took: on a slow or loaded
        // machine the game only goes slower, and between two of the test's steps the runner meets
        // no obstacle it would not meet at full speed.
        args.insert(args.end(), {"--dt", "0.0166667"});
        for (int f = kSnapshotEvery; f < kLastFrame; f += kSnapshotEvery) {
            args.push_back("--dump-at");
            args.push_back(std::to_string(f));
        }
        args.insert(args.end(), extra.begin(), extra.end());
        game_ = Spawn(args, display_.name(), dir_.File("game.log"));
        ASSERT_GT(game_, 0);
        // Waits until the window is mapped as well as named: focusing a window that is not yet
        // viewable is an X error (BadMatch), which a loaded machine makes likely.
        std::string id = Tool({"search", "--sync", "--onlyvisible", "--name", "^Trilane$"});
        window_ = id.substr(0, id.find('\n'));
        ASSERT_FALSE(window_.empty()) << "no window: " << ReadFile(dir_.File("game.log"));
        // Keys go to the window whatever the pointer does.
        Tool({"windowfocus", "--sync", window_});
    }

    std::string Tool(const std::vector<std::string>& args, double seconds = 60) {
        std::vector<std::string> all{"xdotool"};
        all.insert(all.end(), args.begin(), args.end());
        const std::string out = dir_.File("xdotool.out");
        std::filesystem::remove(out);
        pid_t pid = Spawn(all, display_.name(), out);
        EXPECT_EQ(Wait(pid, seconds), 0) << "xdotool " << args[0] << ": " << ReadFile(out);
        return ReadFile(out);
    }

    // Window coordinates (origin top-left) of a point in the game's screen pixels (origin
    // bottom-left): under Xvfb a window pixel is a framebuffer pixel.
    void PressAt(double x, double y) {
        Tool({"mousemove", "--window", window_, std::to_string(std::lround(x)),
              std::to_string(std::lround(height_ - y))});
        Tool({"click", "1"});  // press and release back to back, as a quick tap
    }
    void PressCentreOf(const Json& snapshot, const std::string& path) {
        const Json* o = Find(snapshot, path);
        ASSERT_TRUE(o && o->Has("rect")) << path;
        const Json& r = (*o)["rect"];
        PressAt(r[0].AsNumber() + r[2].AsNumber() / 2, r[1].AsNumber() + r[3].AsNumber() / 2);
    }
    void Key(const std::string& key) {
        Tool({"key", key});
    }

    static const Json* Find(const Json& snapshot, const std::string& path) {
        for (const Json& o : snapshot["objects"].items())
            if (o["path"].AsString() == path) return &o;
        return nullptr;
    }
    static bool Active(const Json& snapshot, const std::string& path) {
        const Json* o = Find(snapshot, path);
        return o && (*o)["active"].AsBool();
    }

    // The first snapshot from now on for which `done` holds; fails the test on a timeout.
    Json WaitFor(const std::string& what, const std::function<bool(const Json&)>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStepTimeout);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string path = dump_ + "." + std::to_string(nextFrame_);
            if (std::filesystem::exists(path)) {
                std::string error;
                auto snapshot = Json::Parse(ReadFile(path), &error);
                EXPECT_TRUE(snapshot) << path << ": " << error;
                std::filesystem::remove(path);
                nextFrame_ += kSnapshotEvery;
                if (snapshot && done(*snapshot)) return *snapshot;
                continue;
            }
            if (::waitpid(game_, nullptr, WNOHANG) == game_) {
                game_ = -1;
                ADD_FAILURE() << "the game ended waiting for " << what << ": "
                              << ReadFile(dir_.File("game.log"));
                return Json();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "no snapshot showed " << what << " within " << kStepTimeout << " s (frame "
                      << nextFrame_ << ")";
        return Json();
    }

    // Asks the window to close as a window manager would (its close button), and reads the dump
    // the game writes as it closes.
    Json Close() {
#ifdef TRILANE_HAVE_X11
        Display* x = XOpenDisplay(display_.name().c_str());
        EXPECT_TRUE(x);
        if (x) {
            Window w = static_cast<Window>(std::stoul(window_));
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = w;
            e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(x, w, False, NoEventMask, &e);
            XFlush(x);
            XCloseDisplay(x);
        }
#endif
        EXPECT_EQ(Wait(game_, kStepTimeout), 0) << ReadFile(dir_.File("game.log"));
        game_ = -1;
        std::string error;
        auto dump = Json::Parse(ReadFile(dump_), &error);
        EXPECT_TRUE(dump) << error;
        return dump ? *dump : Json();
    }

    static double Z(const Json& s) {
        return s["run"]["player"][2].AsNumber();
    }
    static bool Running(const Json& s) {
        return s["gameState"].AsString() == "Gameplay" && s["run"]["stopWatchActive"].AsBool();
    }

    OwnDisplay display_;
    TempDir dir_;
    std::string dump_, window_;
    pid_t game_ = -1;
    int width_ = 0, height_ = 0;
    int nextFrame_ = kSnapshotEvery;
    int launches_ = 0;
};

TEST_F(DesktopPlayTest, TwoRunsInARowWithClicksKeysPauseACrashAndPlayAgain) {
    Launch(540, 960);
    Json s = WaitFor("the tap prompt", [](const Json& j) { return Active(j, "Canvas/StartingText"); });

    // First run: a click anywhere starts it.
    PressAt(width_ / 2.0, height_ / 2.0);
    s = WaitFor("the first run running", [](const Json& j) { return Running(j) && Z(j) > 3; });
    Key("d");
    s = WaitFor("the lane change", [](const Json& j) { return j["run"]["side"].AsString() == "Right"; });
    Key("Escape");
    s = WaitFor("the pause panel", [](const Json& j) {
        return j["gameState"].AsString() == "Paused" && Active(j, "Canvas/PausePanel");
    });
    PressCentreOf(s, "Canvas/PausePanel/Resume");
    s = WaitFor("the run resumed",
                [](const Json& j) { return Running(j) && !Active(j, "Canvas/PausePanel"); });

    // Left to itself the runner meets an obstacle; with no ad to watch the offer runs out.
    s = WaitFor("the crash", [](const Json& j) { return Active(j, "Canvas/ContinueMenu"); });
    s = WaitFor("the game-over panel", [](const Json& j) { return Active(j, "Canvas/GameOverPanel"); });
    EXPECT_FALSE(Active(s, "Canvas/PausePanel"));
    PressCentreOf(s, "Canvas/GameOverPanel/PlayAgain");

    // Second run: a quick click as its first press.
    s = WaitFor("the second run's prompt",
                [](const Json& j) { return j["scenes"].size() == 2 && Active(j, "Canvas/StartingText"); });
    const long long secondScene = s["scenes"][1]["frame"].AsInt();
    // A press sooner than a quarter of a second after the Play again click would be taken for
    // its double click's second click.
    s = WaitFor("a third of a second of the second run's scene",
                [secondScene](const Json& j) { return j["frame"].AsInt() >= secondScene + 20; });
    PressAt(width_ * 0.3, height_ * 0.6);
    s = WaitFor("the second run running", [](const Json& j) { return Running(j) && Z(j) > 3; });
    Key("a");
    s = WaitFor("the second lane change",
                [](const Json& j) { return j["run"]["side"].AsString() == "Left"; });

    Json end = Close();
    ASSERT_TRUE(end.IsObject());
    ASSERT_EQ(end["scenes"].size(), 2u) << "one Play again";
    EXPECT_EQ(end["scenes"][1]["frame"].AsInt(), secondScene);
    EXPECT_FALSE(Active(end, "Canvas/StartingText")) << "the second run started";
    EXPECT_GT(Z(end), Z(s) - 1) << "and moved";
    EXPECT_EQ(end["run"]["side"].AsString(), "Left") << "and changed lane";
}

// The keys alone, no pointer event at all: Enter on the menu plays, Space starts the run, D steers,
// Escape pauses and Escape resumes, the crash and the offer run out, Enter plays again, Space
// starts the second run.
TEST_F(DesktopPlayTest, MenuToASecondRunWithTheKeysAlone) {
    Launch(540, 960, "Menu");
    Json s = WaitFor("the menu", [](const Json& j) { return j["scene"].AsString() == "Menu"; });
    Key("Return");
    s = WaitFor("the tap prompt", [](const Json& j) {
        return j["scene"].AsString() == "SceneRoad" && Active(j, "Canvas/StartingText");
    });
    Key("space");
    s = WaitFor("the run running", [](const Json& j) { return Running(j) && Z(j) > 3; });
    Key("d");
    s = WaitFor("the lane change", [](const Json& j) { return j["run"]["side"].AsString() == "Right"; });
    Key("Escape");
    s = WaitFor("the pause panel with Resume focused", [](const Json& j) {
        const Json* resume = Find(j, "Canvas/PausePanel/Resume");
        return Active(j, "Canvas/PausePanel") && resume && (*resume)["button"]["focused"].AsBool();
    });
    Key("Escape");
    s = WaitFor("the run resumed",
                [](const Json& j) { return Running(j) && !Active(j, "Canvas/PausePanel"); });
    s = WaitFor("the game-over panel with Play again focused", [](const Json& j) {
        const Json* again = Find(j, "Canvas/GameOverPanel/PlayAgain");
        return Active(j, "Canvas/GameOverPanel") && !Active(j, "Canvas/ContinueMenu") && again &&
               (*again)["button"]["focused"].AsBool();
    });
    Key("Return");
    s = WaitFor("the second run's prompt",
                [](const Json& j) { return j["scenes"].size() == 3 && Active(j, "Canvas/StartingText"); });
    Key("space");
    s = WaitFor("the second run running", [](const Json& j) { return Running(j) && Z(j) > 3; });
    Json end = Close();
    ASSERT_TRUE(end.IsObject());
    EXPECT_EQ(end["scenes"].size(), 3u) << "menu, run, run again";
}

TEST_F(DesktopPlayTest, ADragIsASwipeInAWideWindowToo) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Launch(w, h);
        Json s = WaitFor("the tap prompt", [](const Json& j) { return Active(j, "Canvas/StartingText"); });
        PressAt(w / 2.0, h / 2.0);
        s = WaitFor("the run running", [](const Json& j) { return Running(j) && Z(j) > 3; });
        // Press, drag 200 pixels left over a few moves, release: the swipe counts mid-drag.
        Tool({"mousemove", "--window", window_, std::to_string(w / 2), std::to_string(h / 2)});
        Tool({"mousedown", "1"});
        for (int dx = 40; dx <= 200; dx += 40)
            Tool({"mousemove", "--window", window_, std::to_string(w / 2 - dx), std::to_string(h / 2)});
        // Held over a few frames, as a finger's drag is, however slowly the frames come.
        WaitFor("a frame of the drag held", [](const Json&) { return true; });
        Tool({"mouseup", "1"});
        s = WaitFor("the swipe left", [](const Json& j) { return j["run"]["side"].AsString() == "Left"; });
        Json end = Close();
        EXPECT_EQ(end["run"]["side"].AsString(), "Left");
        EXPECT_EQ(end["gameState"].AsString(), "Gameplay") << "one press, one swipe: no pause, no crash";
    }
}

// A double click on the menu's Play, as a mouse gives it: the first click loads the run, and the
// second, landing on the new scene, does not start the run before the player has seen it.
TEST_F(DesktopPlayTest, ADoubleClickOnPlayLeavesTheRunWaitingForItsTap) {
    Launch(540, 960, "Menu");
    Json s = WaitFor("the menu", [](const Json& j) { return Active(j, "Canvas/Play"); });
    const Json& r = (*Find(s, "Canvas/Play"))["rect"];
    Tool({"mousemove", "--window", window_,
          std::to_string(std::lround(r[0].AsNumber() + r[2].AsNumber() / 2)),
          std::to_string(std::lround(height_ - (r[1].AsNumber() + r[3].AsNumber() / 2)))});
    Tool({"click", "--repeat", "2", "--delay", "40", "1"});
    s = WaitFor("the run scene", [](const Json& j) { return j["scene"].AsString() == "SceneRoad"; });
    const long long loaded = s["scenes"][1]["frame"].AsInt();
    s = WaitFor("half a second of the run scene",
                [loaded](const Json& j) { return j["frame"].AsInt() >= loaded + 30; });
    EXPECT_TRUE(Active(s, "Canvas/StartingText")) << "the prompt still waits";
    EXPECT_FALSE(Running(s));
    PressAt(width_ / 2.0, height_ / 2.0);
    WaitFor("the run running after a click of its own", [](const Json& j) { return Running(j); });
    Close();
}

// The window records every run. One played from the menu with real keys and a click, to its crash
// and the game-over panel, and then closed, plays again headless from its replay to the very
// figures the window showed: score, coins, where the runner stood, and the store it left.
TEST_F(DesktopPlayTest, ARunPlayedInTheWindowReplaysHeadlessToTheSameFigures) {
    Launch(540, 960, "Menu");
    Json s = WaitFor("the menu", [](const Json& j) { return j["scene"].AsString() == "Menu"; });
    Key("Return");
    s = WaitFor("the tap prompt", [](const Json& j) {
        return j["scene"].AsString() == "SceneRoad" && Active(j, "Canvas/StartingText");
    });
    PressAt(width_ / 2.0, height_ / 2.0);
    s = WaitFor("the run running", [](const Json& j) { return Running(j) && Z(j) > 3; });
    Key("d");
    s = WaitFor("the lane change", [](const Json& j) { return j["run"]["side"].AsString() == "Right"; });
    Key("Up");
    s = WaitFor("the game-over panel", [](const Json& j) { return Active(j, "Canvas/GameOverPanel"); });
    Json end = Close();
    ASSERT_TRUE(end.IsObject());

    std::vector<std::string> runs;
    for (const auto& f : std::filesystem::directory_iterator(dir_.File("replays")))
        if (f.path().filename().string().rfind("run-", 0) == 0) runs.push_back(f.path().string());
    ASSERT_EQ(runs.size(), 1u) << "one run, one replay";
    testsupport::RunOptions headless;
    headless.noPrefs = true;
    auto replay = testsupport::RunTrilane({"--replay", runs[0]}, "", headless);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    ASSERT_TRUE(replay.dump) << replay.dumpError;
    const Json& again = *replay.dump;
    EXPECT_EQ(again["run"]["score"].AsInt(), end["run"]["score"].AsInt());
    EXPECT_EQ(again["run"]["coins"].AsInt(), end["run"]["coins"].AsInt());
    EXPECT_EQ(again["run"]["player"][2].AsNumber(), Z(end)) << "the same distance, to the bit";
    EXPECT_EQ(again["run"]["seed"].AsString(), end["run"]["seed"].AsString());
    EXPECT_GT(end["run"]["score"].AsInt(), 0);
    EXPECT_TRUE(Active(again, "Canvas/GameOverPanel"));
    // The same coins banked, the same best, the same mission counts.
    for (const char* type : {"ints", "floats", "strings"}) {
        const Json& want = end["prefs"][type];
        const Json& got = again["prefs"][type];
        EXPECT_EQ(got.size(), want.size()) << type;
        for (const auto& [key, value] : want.members()) {
            EXPECT_EQ(got[key].AsNumber(), value.AsNumber()) << key;
            EXPECT_EQ(got[key].AsString(), value.AsString()) << key;
        }
    }
}

// Watch replay on the game-over panel plays the run again in the window, at 4x when asked, and
// leaves for the menu on Escape; the run it shows banks nothing and counts nothing: the store after
// it is the store before it, and only the player's own run is kept as a replay.
TEST_F(DesktopPlayTest, WatchReplayShowsTheRunAgainAndKeepsNothingOfIt) {
    Launch(540, 960);
    Json s = WaitFor("the tap prompt", [](const Json& j) { return Active(j, "Canvas/StartingText"); });
    PressAt(width_ / 2.0, height_ / 2.0);
    s = WaitFor("the run running", [](const Json& j) { return Running(j) && Z(j) > 3; });
    s = WaitFor("the game-over panel", [](const Json& j) { return Active(j, "Canvas/GameOverPanel"); });
    const long long over = s["frame"].AsInt();
    // Once the panel has come in and the run's coins are banked.
    s = WaitFor("the panel settled", [over](const Json& j) { return j["frame"].AsInt() >= over + 90; });
    const Json before = s["prefs"];
    const Json played = s["run"];
    const long long coins = before["ints"]["CoinsCollected"].AsInt() + before["ints"]["TotalCoins"].AsInt();
    PressCentreOf(s, "Canvas/GameOverPanel/WatchReplay");
    s = WaitFor("the replay's run under way", [](const Json& j) {
        return j["scenes"].size() == 2 && Running(j) && !Active(j, "Canvas/GameOverPanel");
    });
    Key("4");
    s = WaitFor("the replay's own game over",
                [](const Json& j) { return j["scenes"].size() == 2 && Active(j, "Canvas/GameOverPanel"); });
    // The very run played: its track, its score and its coins (the watch begins after a run of
    // the player's own, so the process's run count must not pick another track).
    EXPECT_EQ(s["run"]["seed"].AsString(), played["seed"].AsString());
    EXPECT_EQ(s["run"]["score"].AsInt(), played["score"].AsInt());
    EXPECT_EQ(s["run"]["coins"].AsInt(), played["coins"].AsInt());
    Key("Escape");
    s = WaitFor("the menu", [](const Json& j) { return j["scene"].AsString() == "Menu"; });
    // Every count (balances, bests, missions) as it was; the menu itself stores its volumes.
    EXPECT_EQ(s["prefs"]["ints"].size(), before["ints"].size());
    for (const auto& [key, value] : before["ints"].members())
        EXPECT_EQ(s["prefs"]["ints"][key].AsInt(), value.AsInt()) << key;
    EXPECT_EQ(s["prefs"]["ints"]["CoinsCollected"].AsInt() + s["prefs"]["ints"]["TotalCoins"].AsInt(), coins);
    Close();
    int runs = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir_.File("replays")))
        runs += f.path().filename().string().rfind("run-", 0) == 0;
    EXPECT_EQ(runs, 1) << "the watched run is not kept";
}

// Race this run on the game-over panel: a new run on the same track, the run's ghost beside the
// runner and the HUD's marker saying how far apart they are; played alike, they run level.
TEST_F(DesktopPlayTest, RaceThisRunRunsTheSameTrackBesideItsGhost) {
    Launch(540, 960);
    Json s = WaitFor("the tap prompt", [](const Json& j) { return Active(j, "Canvas/StartingText"); });
    PressAt(width_ / 2.0, height_ / 2.0);
    s = WaitFor("the game-over panel", [](const Json& j) { return Active(j, "Canvas/GameOverPanel"); });
    const std::string seed = s["run"]["seed"].AsString();
    EXPECT_FALSE(s["run"].Has("ghost")) << "the first run races nobody";
    const long long over = s["frame"].AsInt();
    s = WaitFor("the panel settled", [over](const Json& j) { return j["frame"].AsInt() >= over + 90; });
    PressCentreOf(s, "Canvas/GameOverPanel/RaceThisRun");
    s = WaitFor("the race's tap prompt",
                [](const Json& j) { return j["scenes"].size() == 2 && Active(j, "Canvas/StartingText"); });
    EXPECT_EQ(s["run"]["seed"].AsString(), seed) << "the same track";
    ASSERT_TRUE(s["run"].Has("ghost"));
    // A press sooner than a quarter of a second after the click would be its double click's.
    const long long raceScene = s["scenes"][1]["frame"].AsInt();
    s = WaitFor("a third of a second of the race's scene",
                [raceScene](const Json& j) { return j["frame"].AsInt() >= raceScene + 20; });
    PressAt(width_ / 2.0, height_ / 2.0);
    s = WaitFor("the race under way", [](const Json& j) { return Running(j) && Z(j) > 3; });
    EXPECT_LT(std::fabs(s["run"]["ghost"]["lead"].AsNumber()), 1.0) << "the same play, level";
    EXPECT_TRUE(Active(s, "Canvas/InGameStuff/GhostLead"));
    Close();
}

// However the window is ended from outside, what the game owes is written first: the dump whole
// and the store holding what the game held. A signal then ends the process with that signal; a
// window destroyed by another client ends the game as a close does; a display that goes away
// ends it with status 1 (Xlib cannot go on without it). Last, since it takes the display along.
TEST_F(DesktopPlayTest, ASignalAWindowDestroyedOrTheDisplayGoneLeaveTheDumpWholeAndTheStoreWritten) {
    struct Case {
        const char* name;
        std::function<void()> end;
        int signal, status;  // how the process must end: a signal, else an exit status
    };
    const std::vector<Case> cases = {
        {"SIGTERM", [this] { ::kill(game_, SIGTERM); }, SIGTERM, 0},
        {"SIGHUP", [this] { ::kill(game_, SIGHUP); }, SIGHUP, 0},
        {"xdotool windowclose",
         [this] {
             Tool({"windowclose", window_});
         },
         0, 0},
        {"the display gone", [this] { display_.Stop(); }, 0, 1},
    };
    int stock = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++stock;
        Launch(540, 960, "SceneRoad", {"--pref", "HeadStartNum=int:" + std::to_string(stock)});
        Json s = WaitFor("the tap prompt", [](const Json& j) { return Active(j, "Canvas/StartingText"); });
        c.end();

        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (::waitpid(game_, &status, WNOHANG) != game_) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game did not end";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        game_ = -1;
        const std::string log = ReadFile(dir_.File("game.log"));
        if (c.signal) {
            ASSERT_TRUE(WIFSIGNALED(status)) << log;
            EXPECT_EQ(WTERMSIG(status), c.signal);
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << log;
            EXPECT_EQ(WEXITSTATUS(status), c.status) << log;
        }

        std::string error;
        auto dump = Json::Parse(ReadFile(dump_), &error);
        ASSERT_TRUE(dump) << "the dump is not whole: " << error << "\n" << log;
        EXPECT_GE((*dump)["frame"].AsInt(), s["frame"].AsInt());
        const eng::PrefFileContents stored = eng::PrefFile::Read(dir_.File("prefs"));
        EXPECT_TRUE(stored.problems.empty());
        for (const auto& [key, value] : (*dump)["prefs"]["ints"].members()) {
            auto it = stored.entries.find(key);
            ASSERT_NE(it, stored.entries.end()) << key << " is not in the file";
            EXPECT_EQ(std::get<int>(it->second), value.AsInt()) << key;
        }
        EXPECT_EQ(std::get<int>(stored.entries.at("HeadStartNum")), stock);
        if (std::string(c.name) == "xdotool windowclose") {
            EXPECT_NE(log.find("the window was closed from outside"), std::string::npos) << log;
        }
    }
}

}  // namespace
