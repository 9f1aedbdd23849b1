#include "platform/headless/headless_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_network_link.h"
#include "game/replay/ghost_race.h"
#include "game/replay/run_recorder.h"
#include "game/run/player_manager.h"
#include "game/run/process_state.h"
#include "game/run/run_seeds.h"
#include "game/run/score.h"
#include "game/runner/player_controller_v2.h"
#include "platform/headless/dump_session.h"
#include "platform/headless/script_player.h"
#include "platform/headless/state_dump.h"
#include "platform/net/desktop_network.h"

namespace headless {

namespace {

int Usage(const std::string& message) {
    std::fprintf(stderr, "trilane: %s\n", eng::Utf8::Printable(message).c_str());
    return HeadlessRunner::kBadCommand;
}

// The store's error lines go to the engine's log while there is one, then to stderr.
struct PrefsErrorTarget {
    eng::Engine* engine = nullptr;
};

// Counts the jumps and rolls asked for through the keys this frame (the autopilot's and the script's).
void CountKeys(const eng::InputState& in, RunStats& s) {
    using K = eng::KeyCode;
    for (K k : {K::W, K::UpArrow}) s.jumps += in.GetKeyDown(k);
    for (K k : {K::S, K::DownArrow}) s.rolls += in.GetKeyDown(k);
}

// Forward travel and lane changes of the runner. It only ever moves forward, so a backward jump
// is the world shifting back to the origin, not travel.
class RunMeter {
public:
    void Observe(eng::Engine& engine, RunStats& stats) {
        // Every frame: only what it needs, not the whole run's snapshot (which searches the scene).
        eng::GameObject* player = engine.FindWithTag("Player");
        if (!player || !content::IsRunScene(engine.activeScene().name)) {
            player_ = nullptr;
            return;
        }
        const auto* runner = player->GetComponent<game::PlayerControllerV2>();
        const game::SIDE side = runner ? runner->m_Side : game::SIDE::Mid;
        float z = player->transform().position().z;
        if (player_.get() == player) {
            if (z > lastZ_) stats.distance += z - lastZ_;
            if (side != side_) ++stats.laneChanges;
        }
        player_ = player;
        lastZ_ = z;
        side_ = side;
    }

private:
    eng::Ref<eng::GameObject> player_;
    float lastZ_ = 0;
    game::SIDE side_ = game::SIDE::Mid;
};

// The run's own store: the --prefs file, or without it a fresh store that is never written, so a
// run cannot change the player's progress and the same command gives the same dump every time.
// Its errors reach the engine's log while there is an engine, stderr after.
std::unique_ptr<eng::PrefStore> OpenStore(const HeadlessOptions& o,
                                          std::shared_ptr<PrefsErrorTarget> errorTarget) {
    return std::make_unique<eng::PrefStore>(o.prefsPath.value_or(""), [errorTarget](const std::string& line) {
        if (errorTarget->engine)
            errorTarget->engine->log().Write(eng::LogLevel::Error, line, errorTarget->engine->frameCount());
        else
            std::fprintf(stderr, "trilane: %s\n", eng::Utf8::Printable(line).c_str());
    });
}

// The screen, the seed, the simulated ads network and the machine's network, from the command line.
void SetUpWorld(eng::Engine& engine, const HeadlessOptions& o) {
    engine.ui().screenSize = {static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)};
    engine.random().Seed(o.seed);
    // Each run scene seeds its own track from this (game/run/run_seeds.h).
    game::RunSeeds::SetBase(o.seed);
    if (!o.date.empty()) game::RunSeeds::SetToday(o.date);
    // The simulated ads network, set up from the command line and seeded with the run, so a seed
    // and a script replay the ads too. Nobody is there to close an ad: it closes itself when its
    // countdown ends. While one covers the screen the game is suspended.
    eng::ads::AdNetwork::Reset(AdSettingsFrom(o, true));
    game::AdNetworkLink::Attach(engine);
    // The machine's own network; a web request's answer shows in the frame after it was sent.
    platform::InstallDesktopNetwork(NetworkSettingsFrom(o), true);
}

// A replay's run starts where its recording did: the same clock, the same run state, its ads
// closed only where the player closed them (or by themselves, if they did), its real time the
// frames' own.
void StartAsRecorded(eng::Engine& engine, const game::ReplayHeader& h) {
    engine.SetRealTimeFromFrames(true);
    engine.SetFrameClock(h.clock);
    eng::ads::AdSettings ads = eng::ads::AdNetwork::Instance().GetSettings();
    ads.autoClose = h.adAutoClose;
    ads.seed = h.adSeed;
    eng::ads::AdNetwork::Reset(ads);
    game::RunSeeds::SetBase(h.seed);
    if (h.daily) game::RunSeeds::ArmDaily();
    game::Score::scoreCount = h.processScore;
    game::Score::stopWatchActive = h.stopWatch;
    game::PlayerManager::gameOver = h.gameOver;
    game::PlayerManager::isGameStarted = h.gameStarted;
}

// The --record file, written whole; "" or why not.
std::string WriteRecording(const std::string& path, const std::string& text) {
    if (text.empty()) return "--record: no run was played, so '" + path + "' was not written";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "--record: cannot write '" + path + "': " + std::strerror(errno);
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !ok) return "--record: cannot write '" + path + "'";
    return "";
}

}  // namespace

std::string ReadScriptFile(const std::string& path, const std::string& option, std::string& text) {
    const std::string named = option + ": '" + eng::Utf8::Escaped(path) + "'";
    // O_NONBLOCK: a FIFO would otherwise wait for a writer before anything is checked.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return option + ": cannot read '" + eng::Utf8::Escaped(path) + "': " + std::strerror(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return named + " is not a regular file (a folder, a device or a pipe cannot be a script)";
    }
    if (st.st_size > static_cast<off_t>(kMaxInputBytes)) {
        ::close(fd);
        return named + " is " + std::to_string(st.st_size) + " bytes, over the limit of " +
               std::to_string(kMaxInputBytes) + " for a script";
    }
    text.clear();
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return option + ": cannot read '" + eng::Utf8::Escaped(path) + "': " + std::strerror(err);
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (text.size() + static_cast<std::size_t>(n) > kMaxInputBytes) {
            ::close(fd);
            return named + " is over the limit of " + std::to_string(kMaxInputBytes) + " bytes for a script";
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return "";
}

std::string LoadInputScript(const std::string& path, std::vector<ScriptEvent>& events) {
    std::string text;
    if (std::string why = ReadScriptFile(path, "--input", text); !why.empty()) return why;
    ScriptParse sp = InputScript::Parse(text, path);
    if (!sp.ok()) return sp.error;
    events = std::move(sp.events);
    return "";
}

std::string ParseReplay(const std::string& text, const std::string& name, game::ReplayHeader& header,
                        std::vector<ScriptEvent>& events) {
    if (std::string why = game::ReplayHeader::Parse(text, name, header); !why.empty()) return why;
    if (std::string why = header.OtherBuild(name); !why.empty()) return why;
    ScriptParse sp = InputScript::Parse(text, name);
    if (!sp.ok()) return sp.error;
    events = std::move(sp.events);
    if (header.frames < 0) header.frames = events.empty() ? 0 : events.back().frame;
    return "";
}

std::string LoadReplay(const std::string& path, game::ReplayHeader& header,
                       std::vector<ScriptEvent>& events) {
    std::string text;
    if (std::string why = ReadScriptFile(path, "--replay", text); !why.empty()) return why;
    if (std::string why = ParseReplay(text, path, header, events); !why.empty()) return "--replay: " + why;
    return "";
}

std::string LoadRace(const std::string& path, std::string& text, std::string& scene) {
    if (std::string why = ReadScriptFile(path, "--race", text); !why.empty()) return why;
    if (std::string why = game::GhostRace::Arm(text, path, &scene); !why.empty()) return "--race: " + why;
    return "";
}

void ApplyReplayHeader(const game::ReplayHeader& h, HeadlessOptions& o) {
    o.scene = h.scene;
    o.seed = h.seed;
    o.seedGiven = true;
    o.date = h.daily ? h.date : "";
    o.screenWidth = h.screenWidth;
    o.screenHeight = h.screenHeight;
    o.adFill = h.adFill;
    o.adLatency = h.adLatency;
    o.adError = h.adError;
    o.adLength = h.adLength;
    o.offline = !h.online;
    o.prefs.clear();
    for (const auto& [key, value] : h.store) {
        PrefSetting p;
        p.key = key;
        if (const int* i = std::get_if<int>(&value)) {
            p.type = PrefSetting::Type::Int;
            p.intValue = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            p.type = PrefSetting::Type::Float;
            p.floatValue = *f;
        } else {
            p.type = PrefSetting::Type::String;
            p.stringValue = std::get<std::string>(value);
        }
        o.prefs.push_back(std::move(p));
    }
}

// A tester's set-up of the player's progress, in place before the scene reads it.
void ApplyPrefSettings(const std::vector<PrefSetting>& prefs, eng::PrefStore& store) {
    for (const PrefSetting& p : prefs) {
        switch (p.type) {
            case PrefSetting::Type::Int:
                store.SetInt(p.key, p.intValue);
                break;
            case PrefSetting::Type::Float:
                store.SetFloat(p.key, p.floatValue);
                break;
            case PrefSetting::Type::String:
                store.SetString(p.key, p.stringValue);
                break;
        }
    }
    // On disk before the first frame, so a store that cannot be written says so on frame 1.
    if (!prefs.empty()) store.Flush();
}

int HeadlessRunner::Main(const std::vector<std::string>& args) {
    OptionsParse parsed = ParseHeadlessOptions(args, content::SceneOrder());
    if (!parsed.ok()) return Usage(parsed.error);
    HeadlessOptions& o = parsed.options;

    std::vector<ScriptEvent> script;
    if (!o.inputFile.empty())
        if (std::string why = LoadInputScript(o.inputFile, script); !why.empty()) return Usage(why);
    std::optional<game::ReplayHeader> replay;
    if (!o.replayFile.empty()) {
        replay.emplace();
        if (std::string why = LoadReplay(o.replayFile, *replay, script); !why.empty()) return Usage(why);
        ApplyReplayHeader(*replay, o);
        if (!o.framesGiven) o.frames = replay->frames;
    }
    std::string race;
    if (!o.raceFile.empty())
        if (std::string why = LoadRace(o.raceFile, race, o.scene); !why.empty()) return Usage(why);

    // A dump that cannot be written is known before anything runs.
    DumpSession dump(o.dumpFile, o.dumpAt, false);
    if (!o.dumpFile.empty())
        if (std::string error = dump.Open(); !error.empty()) {
            std::fprintf(stderr, "trilane: %s\n", eng::Utf8::Printable(error).c_str());
            return kDumpFailed;
        }
    const bool dumping = !o.dumpFile.empty();
    std::string scriptName = replay ? o.replayFile : o.inputFile;
    HeadlessRunner runner(std::move(o), std::move(script), std::move(scriptName));
    if (replay) runner.SetReplay(std::move(*replay));
    runner.SetRace(std::move(race));
    // Without a dump nothing reads the log or the sounds: a long run does not grow by them.
    runner.keepRecords = dumping;
    int status = runner.Run(dumping ? &dump : nullptr);
    std::fprintf(stderr, "%s\n", runner.Summary().c_str());
    return status;
}

HeadlessRunner::HeadlessRunner(HeadlessOptions options, std::vector<ScriptEvent> script,
                               std::string scriptName)
    : options_(std::move(options)), script_(std::move(script)), scriptName_(std::move(scriptName)) {}

void HeadlessRunner::SetReplay(game::ReplayHeader header) {
    ApplyReplayHeader(header, options_);
    replay_ = std::move(header);
}

int HeadlessRunner::Run(DumpSession* dump) {
    // Every run starts as the process's first one does, whatever a run before it left behind.
    game::ResetProcessState();
    auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
    engine->log().SetEcho(options_.verbose);
    engine->log().SetKeep(keepRecords);
    engine->audio().SetKeepStarted(keepRecords);
    // The store outlives the engine: components may still write while the scene is torn down.
    auto errorTarget = std::make_shared<PrefsErrorTarget>();
    errorTarget->engine = engine.get();
    auto store = OpenStore(options_, errorTarget);
    engine->SetPrefs(store.get());
    eng::InstallPrefsSignalFlush(store.get());

    content::RegisterScenes(*engine);
    if (!engine->HasScene(options_.scene)) return Usage("--scene: unknown scene '" + options_.scene + "'");
    SetUpWorld(*engine, options_);
    if (replay_) StartAsRecorded(*engine, *replay_);
    if (!race_.empty()) game::GhostRace::Arm(race_, options_.raceFile, nullptr);
    ApplyPrefSettings(options_.prefs, *store);

    eng::Engine& e = *engine;
    // A recorded run plays as the window's do: its real time the frames', its frames rounded.
    std::unique_ptr<game::RunRecorder> recorder;
    std::string recorded, recordError;
    if (!options_.recordFile.empty()) {
        e.SetRealTimeFromFrames(true);
        recorder = std::make_unique<game::RunRecorder>(e);
        recorder->onFinished = [&recorded](const game::RecordedRun& run) { recorded = run.text; };
    }
    if (dump) dump->Attach(e);
    ScriptPlayer player(script_, scriptName_);
    PlayFrames(e, dump, player);
    // A replay played to its end ends with the run's score, or this game plays it otherwise.
    if (replay_ && replay_->score >= 0 && options_.frames == replay_->frames &&
        game::Score::scoreCount != replay_->score)
        std::fprintf(stderr,
                     "trilane: warning: %s ended with a score of %d, the run it records with %d: this game "
                     "played it otherwise\n",
                     eng::Utf8::Printable(scriptName_).c_str(), game::Score::scoreCount, replay_->score);
    if (recorder) {
        recorder->Finish();
        recordError = WriteRecording(options_.recordFile, recorded);
    }
    CountRun(e, player);
    int status = FinishRun(e, *store, dump, player);
    recorder.reset();
    if (!recordError.empty()) {
        std::fprintf(stderr, "trilane: %s\n", eng::Utf8::Printable(recordError).c_str());
        if (status == kRan) status = kDumpFailed;
    }

    e.frameStartHooks.clear();
    errorTarget->engine = nullptr;
    engine.reset();
    store.reset();
    return status;
}

// The scene's first frame and options_.frames more, the script fed and the autopilot playing
// before each, every frame measured and dumped.
void HeadlessRunner::PlayFrames(eng::Engine& e, DumpSession* dump, ScriptPlayer& player) {
    const bool replay = replay_.has_value();
    e.frameStartHooks.push_back([&] {
        if (!replay) player.Feed(e);
        CountKeys(e.input(), stats_);
    });
    content::Autopilot autopilot;
    RunMeter meter;

    e.LoadSceneNow(options_.scene);
    if (replay) e.input().IgnorePressesUntil(replay_->ignorePressesUntil);
    meter.Observe(e, stats_);

    if (dump) dump->FrameDone(e);
    for (std::int64_t f = 1; f <= options_.frames; ++f) {
        if (options_.autopilot) autopilot.Play(e);
        if (replay) player.FeedBefore(e);
        double dt = player.NextStep(f, options_.dt);
        if (!options_.recordFile.empty()) dt = game::RunRecorder::Seconds(game::RunRecorder::Ticks(dt));
        e.Frame(dt);
        meter.Observe(e, stats_);
        if (dump) dump->FrameDone(e);
        if (afterFrame) afterFrame(e, f);
    }
}

// The summary's figures, and a warning for script lines beyond the last frame.
void HeadlessRunner::CountRun(const eng::Engine& e, const ScriptPlayer& player) {
    stats_.frames = e.frameCount();
    stats_.gameTime = e.time();
    stats_.scene = e.activeScene().name;
    stats_.jumps += player.swipes(SwipeDirection::Up);
    stats_.rolls += player.swipes(SwipeDirection::Down);
    if (player.lastFrame() > options_.frames)
        std::fprintf(
            stderr,
            "trilane: warning: %s has lines after frame %lld, the last one run; they were not played\n",
            scriptName_.c_str(), static_cast<long long>(options_.frames));
}

// Writes the dump and reports the script's faults; returns the exit status.
int HeadlessRunner::FinishRun(eng::Engine& e, eng::PrefStore& store, DumpSession* dump,
                              const ScriptPlayer& player) {
    int status = kRan;
    if (dump) {
        // What the run wrote is on disk, or its failure is in the dump's log.
        store.Flush();
        if (std::string error = dump->Finish(e); !error.empty()) {
            std::fprintf(stderr, "trilane: %s\n", eng::Utf8::Printable(error).c_str());
            status = kDumpFailed;
        }
        dump->Detach(e);
    }
    // The run is complete and dumped; a line naming what does not exist still fails it.
    for (const std::string& fault : player.faults())
        std::fprintf(stderr, "trilane: %s\n", eng::Utf8::Printable(fault).c_str());
    if (status == kRan && !player.faults().empty()) status = kScriptFault;
    return status;
}

std::string HeadlessRunner::Summary() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "trilane: %lld frames of %s (%.1f s): distance %.1f, lane changes %d, jumps %d, rolls %d",
                  static_cast<long long>(stats_.frames), stats_.scene.c_str(), stats_.gameTime,
                  stats_.distance, stats_.laneChanges, stats_.jumps, stats_.rolls);
    return buf;
}

}  // namespace headless
