#include "platform/headless/headless_runner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "content/run_snapshot.h"
#include "engine/ads/ad_network.h"
#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_network_link.h"
#include "platform/headless/dump_session.h"
#include "platform/headless/script_player.h"
#include "platform/headless/state_dump.h"
#include "platform/net/desktop_network.h"

namespace headless {

namespace {

int Usage(const std::string& message) {
    std::fprintf(stderr, "trilane: %s\n", message.c_str());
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
        eng::GameObject* player = engine.FindWithTag("Player");
        auto run = content::SnapshotRun();
        if (!player || !run) {
            player_ = nullptr;
            return;
        }
        float z = player->transform().position().z;
        if (player_.get() == player) {
            if (z > lastZ_) stats.distance += z - lastZ_;
            if (run->side != side_) ++stats.laneChanges;
        }
        player_ = player;
        lastZ_ = z;
        side_ = run->side;
    }

private:
    eng::Ref<eng::GameObject> player_;
    float lastZ_ = 0;
    std::string side_;
};

}  // namespace

int HeadlessRunner::Main(const std::vector<std::string>& args) {
    OptionsParse parsed = ParseHeadlessOptions(args, content::SceneOrder());
    if (!parsed.ok()) return Usage(parsed.error);
    HeadlessOptions& o = parsed.options;

    std::vector<ScriptEvent> script;
    if (!o.inputFile.empty()) {
        std::ifstream in(o.inputFile, std::ios::binary);
        if (!in) return Usage("--input: cannot read '" + o.inputFile + "': " + std::strerror(errno));
        std::stringstream text;
        text << in.rdbuf();
        ScriptParse sp = InputScript::Parse(text.str(), o.inputFile);
        if (!sp.ok()) return Usage(sp.error);
        script = std::move(sp.events);
    }

    // A dump that cannot be written is known before anything runs.
    DumpSession dump(o.dumpFile, o.dumpAt, false);
    if (!o.dumpFile.empty())
        if (std::string error = dump.Open(); !error.empty()) {
            std::fprintf(stderr, "trilane: %s\n", error.c_str());
            return kDumpFailed;
        }
    const bool dumping = !o.dumpFile.empty();
    std::string scriptName = o.inputFile;
    HeadlessRunner runner(std::move(o), std::move(script), std::move(scriptName));
    int status = runner.Run(dumping ? &dump : nullptr);
    std::fprintf(stderr, "%s\n", runner.Summary().c_str());
    return status;
}

HeadlessRunner::HeadlessRunner(HeadlessOptions options, std::vector<ScriptEvent> script,
                               std::string scriptName)
    : options_(std::move(options)), script_(std::move(script)), scriptName_(std::move(scriptName)) {}

int HeadlessRunner::Run(DumpSession* dump) {
    auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
    engine->log().SetEcho(options_.verbose);

    // The store outlives the engine: components may still write while the scene is torn down.
    auto errorTarget = std::make_shared<PrefsErrorTarget>();
    errorTarget->engine = engine.get();
    // Without --prefs a run starts from a fresh store that is never written: it cannot change
    // the player's progress, and the same command gives the same dump every time.
    auto store = std::make_unique<eng::PrefStore>(
        options_.prefsPath.value_or(""), [errorTarget](const std::string& line) {
            if (errorTarget->engine)
                errorTarget->engine->log().Write(eng::LogLevel::Error, line,
                                                 errorTarget->engine->frameCount());
            else
                std::fprintf(stderr, "trilane: %s\n", line.c_str());
        });
    engine->SetPrefs(store.get());
    eng::InstallPrefsSignalFlush(store.get());

    content::RegisterScenes(*engine);
    if (!engine->HasScene(options_.scene)) return Usage("--scene: unknown scene '" + options_.scene + "'");
    engine->ui().screenSize = {static_cast<float>(options_.screenWidth),
                               static_cast<float>(options_.screenHeight)};
    engine->random().Seed(options_.seed);
    // The simulated ads network, set up from the command line and seeded with the run, so a seed
    // and a script replay the ads too. Nobody is there to close an ad: it closes itself when its
    // countdown ends. While one covers the screen the game is suspended.
    eng::ads::AdNetwork::Reset(AdSettingsFrom(options_, true));
    game::AdNetworkLink::Attach(*engine);
    // The machine's own network; a web request's answer shows in the frame after it was sent.
    platform::InstallDesktopNetwork(NetworkSettingsFrom(options_), true);

    // A tester's set-up of the player's progress, in place before the scene reads it.
    for (const PrefSetting& p : options_.prefs) {
        switch (p.type) {
            case PrefSetting::Type::Int:
                store->SetInt(p.key, p.intValue);
                break;
            case PrefSetting::Type::Float:
                store->SetFloat(p.key, p.floatValue);
                break;
            case PrefSetting::Type::String:
                store->SetString(p.key, p.stringValue);
                break;
        }
    }
    // On disk before the first frame, so a store that cannot be written says so on frame 1.
    if (!options_.prefs.empty()) store->Flush();

    eng::Engine& e = *engine;
    if (dump) dump->Attach(e);

    ScriptPlayer player(script_, scriptName_);
    e.frameStartHooks.push_back([&] {
        player.Feed(e);
        CountKeys(e.input(), stats_);
    });
    content::Autopilot autopilot;
    RunMeter meter;

    e.LoadSceneNow(options_.scene);
    meter.Observe(e, stats_);

    if (dump) dump->FrameDone(e);
    for (std::int64_t f = 1; f <= options_.frames; ++f) {
        if (options_.autopilot) autopilot.Play(e);
        e.Frame(options_.dt);
        meter.Observe(e, stats_);
        if (dump) dump->FrameDone(e);
        if (afterFrame) afterFrame(e, f);
    }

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

    int status = kRan;
    if (dump) {
        // What the run wrote is on disk, or its failure is in the dump's log.
        store->Flush();
        if (std::string error = dump->Finish(e); !error.empty()) {
            std::fprintf(stderr, "trilane: %s\n", error.c_str());
            status = kDumpFailed;
        }
        dump->Detach(e);
    }
    // The run is complete and dumped; a line naming what does not exist still fails it.
    for (const std::string& fault : player.faults()) std::fprintf(stderr, "trilane: %s\n", fault.c_str());
    if (status == kRan && !player.faults().empty()) status = kScriptFault;

    e.frameStartHooks.clear();
    errorTarget->engine = nullptr;
    engine.reset();
    store.reset();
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
