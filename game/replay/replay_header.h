#pragma once
// The header of a run's replay: `#` lines before (and two after) the input script of the run, so
// a replay is an input script that any script reader plays as it is. They say where the run
// started from: the build, the map, the run's seed, the store's values, the screen, the frame
// loop's clock, the ads network and the process's run state, and at the end how long it ran.
//
//   # trilane replay 1
//   # version 1.4.0
//   # scene SceneRoad
//   # seed 1234567
//   # daily 2027-01-01                 (the daily run only)
//   # screen 540 960
//   # clock 12.3 11.9 0.004 12.55      (real time, game time, fixed-step remainder, presses ignored until)
//   # ads 1 0.5 0 5 1 0                (fill, latency, error, length, seed, closing by themselves)
//   # network online                   (or offline)
//   # process 0 0 0 0                  (score, stopwatch, game over, started)
//   # store trilane-prefs 1            (the store's file, a line at a time)
//   # store i HighScore 40
//   # store end 1
//   ...the run's script: <frame> <verb> <args>, frames counted from the run's first...
//   # frames 3600
//   # score 412
#include <cstdint>
#include <map>
#include <string>

#include "engine/prefs/pref_file.h"
#include "engine/runtime/engine.h"

namespace game {

struct ReplayHeader {
    static constexpr const char* kMagic = "trilane replay 1";

    std::string version;  // the build that recorded it
    std::string scene;
    std::uint64_t seed = 1;
    bool daily = false;
    std::string date;  // the daily run's
    int screenWidth = 1080, screenHeight = 1920;
    eng::Engine::FrameClock clock;
    double ignorePressesUntil = -1;
    double adFill = 1, adLatency = 0.5, adError = 0, adLength = 5;
    std::uint64_t adSeed = 1;
    bool adAutoClose = false;  // the ads closed themselves (a headless run's), not by a press
    bool online = true;
    int processScore = 0;
    bool stopWatch = false, gameOver = false, gameStarted = false;
    std::map<std::string, eng::PrefValue> store;
    // The trailer: -1 when the run's end was never written (the game was killed).
    std::int64_t frames = -1;
    int score = -1;

    // The lines before the script, each ending in '\n'.
    std::string Lines() const;
    // The lines after it.
    static std::string Trailer(std::int64_t frames, int score);
    // Reads the header and trailer of a replay; "" or what is wrong, as "NAME:LINE: message".
    static std::string Parse(const std::string& text, const std::string& name, ReplayHeader& out);
    // "" when this build recorded it, else why it is not played ("NAME was recorded by ...").
    std::string OtherBuild(const std::string& name) const;
    // Whether the text starts as a replay does.
    static bool IsReplay(const std::string& text);
};

// The version of this build, for the replays it records and checks (set once by main).
void SetBuildVersion(const std::string& version);
const std::string& BuildVersion();

}  // namespace game
