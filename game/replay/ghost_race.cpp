/*
 * Decides which recorded path, if any, is handed to a run as its ghost. Arm() checks a replay,
 * sets the seed through RunSeeds and keeps the replay's path; Race() does the same and then loads
 * the scene, and RaceThisRun() feeds it the recording in progress. When the run is built,
 * ForThisRun() chooses between that kept path and the day's best from the shelf. The choice rests
 * on one process-wide state, so it outlives the scene load between arming and running.
 */
#include "game/replay/ghost_race.h"

#include <fstream>
#include <sstream>

#include "engine/prefs/player_prefs.h"
#include "engine/runtime/engine.h"
#include "game/replay/replay_header.h"
#include "game/replay/replay_shelf.h"
#include "game/replay/run_recorder.h"
#include "game/run/run_seeds.h"

namespace game {

namespace {

struct RaceState {
    // An empty path here differs from null: it says a replay is being raced that has no ghost to
    // show.
    std::shared_ptr<const GhostPath> raced;  // the replay raced, while a race (or daily) lasts
    // Held as a plain pointer and not owned, so the shelf has to outlive its use here.
    const ReplayShelf* shelf = nullptr;
    bool watching = false;
};

RaceState& GhostState() {
    static RaceState race;
    return race;
}

void GhostLog(eng::LogLevel level, const std::string& line) {
    if (!eng::Engine::HasCurrent()) return;
    eng::Engine& e = eng::Engine::Current();
    e.log().Write(level, line, e.frameCount());
}

// A file that cannot be opened gives "", which ReplayHeader::Parse() then refuses, so the caller
// needs no check of its own.
std::string ReadKept(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

bool GhostRace::SwitchedOn() {
    return eng::PlayerPrefs::GetInt(kSwitchKey, 1) != 0;
}

void GhostRace::SetSwitchedOn(bool on) {
    eng::PlayerPrefs::SetInt(kSwitchKey, on ? 1 : 0);
}

void GhostRace::SetShelf(const ReplayShelf* shelf) {
    GhostState().shelf = shelf;
}

const ReplayShelf* GhostRace::shelf() {
    return GhostState().shelf;
}

std::string GhostRace::Arm(const std::string& replayText, const std::string& name, std::string* scene) {
    ReplayHeader header;
    // Both checks come before anything is armed, so a refused replay leaves the seed and the kept
    // path as they were.
    if (std::string why = ReplayHeader::Parse(replayText, name, header); !why.empty()) return why;
    if (std::string why = header.OtherBuild(name); !why.empty()) return why;
    // A race on today's daily track is today's daily run (it counts for the day's best).
    if (header.daily && header.date == RunSeeds::Today())
        RunSeeds::ArmDaily();
    else
        RunSeeds::ArmRace(header.seed);
    auto path = std::make_shared<GhostPath>(GhostPath::FromReplay(replayText));
    // A replay without a path can still be raced on its track, so this is a note in the log and
    // not an error.
    if (path->empty()) GhostLog(eng::LogLevel::Info, "Race: " + name + " has no path for a ghost");
    // Replaces the path of an earlier race even when the new one is empty, so the old ghost cannot
    // turn up on this track.
    GhostState().raced = std::move(path);
    if (scene) *scene = header.scene;
    return "";
}

std::string GhostRace::Race(const std::string& replayText, const std::string& name) {
    std::string scene;
    if (std::string why = Arm(replayText, name, &scene); !why.empty()) return why;
    // Arm() cannot tell whether the map exists, since it only reads the name; with no engine
    // running the test is skipped.
    if (eng::Engine::HasCurrent() && !eng::Engine::Current().HasScene(scene))
        return name + ": the replay's scene '" + scene + "' is not in this game";
    GhostLog(eng::LogLevel::Info, "Race: " + name + " on " + scene);
    eng::SceneManager::LoadScene(scene);
    return "";
}

void GhostRace::RaceThisRun() {
    RunRecorder* recorder = RunRecorder::Current();
    if (!recorder || !recorder->recording()) {
        GhostLog(eng::LogLevel::Info, "Race this run: this run was not recorded");
        return;
    }
    // The recording goes through the same checks as a kept replay, with "this run" as its name in
    // messages.
    if (std::string why = Race(recorder->SoFar().text, "this run"); !why.empty())
        GhostLog(eng::LogLevel::Error, "Race this run: " + why);
}

void GhostRace::ForgetRace() {
    GhostState().raced.reset();
}

void GhostRace::SetWatching(bool watching) {
    GhostState().watching = watching;
}

std::shared_ptr<const GhostPath> GhostRace::ForThisRun() {
    RaceState& r = GhostState();
    if (r.watching || !SwitchedOn()) return nullptr;
    // A kept path counts only while RunSeeds reports a race or a daily run, so one left from an
    // earlier race is ignored in an ordinary run. An empty one ends the search here: the day's
    // best does not stand in for it.
    if (r.raced && (RunSeeds::racing() || RunSeeds::daily())) return r.raced->empty() ? nullptr : r.raced;
    if (!RunSeeds::daily() || !r.shelf) return nullptr;
    // The day comes from the run itself and not from the clock, so a daily run begun before
    // midnight keeps its own day's ghost.
    const std::string kept = r.shelf->DailyBest(RunSeeds::dailyDate());
    if (kept.empty()) return nullptr;
    const std::string text = ReadKept(kept);
    ReplayHeader header;
    // Only a daily run of this day, from this build, lays the same track.
    if (!ReplayHeader::Parse(text, kept, header).empty() || !header.OtherBuild(kept).empty() ||
        !header.daily || header.date != RunSeeds::dailyDate())
        return nullptr;
    auto path = std::make_shared<GhostPath>(GhostPath::FromReplay(text));
    return path->empty() ? nullptr : path;
}

void GhostRace::ResetToProcessStart() {
    GhostState().raced.reset();
    GhostState().watching = false;
}

}  // namespace game
