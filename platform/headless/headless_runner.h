#pragma once
// `trilane --headless`: runs a scene at a fixed frame time with a seed, a preference file, an input
// script and/or the autopilot, and writes the state as JSON.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/replay_header.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/input_script.h"

namespace eng {
class Engine;
class PrefStore;
}  // namespace eng

namespace headless {

class DumpSession;
class ScriptPlayer;
struct PrefSetting;
struct ScriptEvent;

// A script longer than this is not one (ten minutes of a tap every frame is under 1 MiB).
inline constexpr std::size_t kMaxInputBytes = 16u << 20;
// Reads and checks an input script file; "" or what is wrong with it (naming the file and line).
// Only a regular file up to kMaxInputBytes is read.
std::string LoadInputScript(const std::string& path, std::vector<ScriptEvent>& events);
// Reads a script file (--input, --replay: `option` names it in the messages) whole; "" or why not.
std::string ReadScriptFile(const std::string& path, const std::string& option, std::string& text);
// Reads and checks a replay: its header and its script. A replay of another build is refused,
// since that build's runs may go otherwise.
std::string LoadReplay(const std::string& path, game::ReplayHeader& header, std::vector<ScriptEvent>& events);
// The same from a replay's text; `name` names it in the messages. A replay without its trailer
// (a game killed mid-run) runs to its last line.
std::string ParseReplay(const std::string& text, const std::string& name, game::ReplayHeader& header,
                        std::vector<ScriptEvent>& events);
// Reads a replay to race (--race) and arms its seed and ghost for the next run; `scene` is its map.
std::string LoadRace(const std::string& path, std::string& text, std::string& scene);
// The options a replay's header sets (its map, seed, screen, ads and network).
void ApplyReplayHeader(const game::ReplayHeader& header, HeadlessOptions& options);
// Writes the --pref settings into a store, in order, before the scene reads them.
void ApplyPrefSettings(const std::vector<PrefSetting>& prefs, eng::PrefStore& store);

// What the run did, for the summary line.
struct RunStats {
    std::int64_t frames = 0;
    double gameTime = 0;
    double distance = 0;  // forward travel of the object tagged "Player", across floating-origin shifts
    int laneChanges = 0;  // the runner's lane changed
    int jumps = 0;        // asked for, by key or swipe
    int rolls = 0;
    std::string scene;  // the scene at the end
};

class HeadlessRunner {
public:
    // Exit statuses, as `trilane --help` gives them.
    static constexpr int kRan = 0;
    static constexpr int kDumpFailed = 1;   // the dump could not be opened (nothing ran) or written
    static constexpr int kBadCommand = 2;   // a bad option or script line; nothing ran
    static constexpr int kScriptFault = 3;  // the script names an object that does not exist

    // The whole command: parse, run, dump. Returns the exit status.
    static int Main(const std::vector<std::string>& args);

    HeadlessRunner(HeadlessOptions options, std::vector<ScriptEvent> script, std::string scriptName = "");
    // Plays the script as the replay it is: from the header's store, clock and run state, its
    // events given between frames as a window's are, its frame lengths its own.
    void SetReplay(game::ReplayHeader header);
    // Races a replay's text (--race): the run plays its seed, with its ghost.
    void SetRace(std::string text) { race_ = std::move(text); }
    // Runs and writes the dump (null: no dump). Returns the exit status.
    int Run(DumpSession* dump);
    const RunStats& stats() const { return stats_; }
    // "trilane: 600 frames of SceneRoad (10 s): distance 140.0, lane changes 3, jumps 2, rolls 1"
    std::string Summary() const;

    // Called after every frame with the running engine: how a long soak watches a run.
    std::function<void(eng::Engine&, std::int64_t frame)> afterFrame;
    // Whether the engine keeps its log lines and started sounds for the run's whole length. The
    // command keeps them only for a dump; whoever watches a run through afterFrame reads them.
    bool keepRecords = true;

private:
    // The phases of Run after the set-up, in order.
    void PlayFrames(eng::Engine& e, DumpSession* dump, ScriptPlayer& player);
    void CountRun(const eng::Engine& e, const ScriptPlayer& player);
    int FinishRun(eng::Engine& e, eng::PrefStore& store, DumpSession* dump, const ScriptPlayer& player);

    HeadlessOptions options_;
    std::vector<ScriptEvent> script_;
    std::string scriptName_;
    std::optional<game::ReplayHeader> replay_;
    std::string race_;
    RunStats stats_;
};

}  // namespace headless
