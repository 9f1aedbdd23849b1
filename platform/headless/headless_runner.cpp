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
#include "platform/headless/script_player.h"
#include "platform/headless/state_dump.h"
#include "platform/net/desktop_network.h"

namespace headless {

namespace {

int Usage(const std::string& message) {
    std::fprintf(stderr, "trilane: %s\n", message.c_str());
    return 2;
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

    std::FILE* dump = nullptr;
    if (o.dumpFile == "-") {
        dump = stdout;
    } else if (!o.dumpFile.empty()) {
        dump = std::fopen(o.dumpFile.c_str(), "w");
        if (!dump) return Usage("--dump: cannot write '" + o.dumpFile + "': " + std::strerror(errno));
    }
    HeadlessRunner runner(std::move(o), std::move(script), parsed.options.inputFile);
    int status = runner.Run(dump);
    if (dump && dump != stdout && std::fclose(dump) != 0 && status == 0) {
        std::fprintf(stderr, "trilane: --dump: writing '%s' failed: %s\n", parsed.options.dumpFile.c_str(),
                     std::strerror(errno));
        status = 1;
    }
    std::fprintf(stderr, "%s\n", runner.Summary().c_str());
    return status;
}

HeadlessRunner::HeadlessRunner(HeadlessOptions options, std::vector<ScriptEvent> script,
                               std::string scriptName)
    : options_(std::move(options)), script_(std::move(script)), scriptName_(std::move(scriptName)) {}

int HeadlessRunner::Run(std::FILE* dump) {
    auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
    engine->log().SetEcho(options_.verbose);

    // The store outlives the engine: components may still write while the scene is torn down.
    auto errorTarget = std::make_shared<PrefsErrorTarget>();
    errorTarget->engine = engine.get();
    std::string prefsPath = options_.prefsPath.value_or(eng::PrefStore::DefaultPath());
    auto store = std::make_unique<eng::PrefStore>(prefsPath, [errorTarget](const std::string& line) {
        if (errorTarget->engine)
            errorTarget->engine->log().Write(eng::LogLevel::Error, line, errorTarget->engine->frameCount());
        else
            std::fprintf(stderr, "trilane: %s\n", line.c_str());
    });
    if (prefsPath.empty())
        engine->log().Write(eng::LogLevel::Error, "prefs: no home directory; progress is kept in memory only",
                            0);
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

    std::vector<SceneLoad> scenes;
    eng::Engine& e = *engine;
    auto previousOnLoaded = e.onSceneLoaded;
    e.onSceneLoaded = [&scenes, &e, previousOnLoaded](const eng::Scene& s) {
        scenes.push_back({e.frameCount(), s.name});
        if (previousOnLoaded) previousOnLoaded(s);
    };

    ScriptPlayer player(script_);
    e.frameStartHooks.push_back([&] {
        player.Feed(e);
        CountKeys(e.input(), stats_);
    });
    content::Autopilot autopilot;
    RunMeter meter;

    e.LoadSceneNow(options_.scene);
    meter.Observe(e, stats_);

    JsonValue snapshots = JsonValue::MakeArray();
    auto dumpAt = options_.dumpAt.begin();
    auto snapshotIfAsked = [&](std::int64_t frame) {
        if (dumpAt != options_.dumpAt.end() && *dumpAt == frame) {
            snapshots.Push(StateDump::Snapshot(e, scenes));
            ++dumpAt;
        }
    };
    snapshotIfAsked(0);
    for (std::int64_t f = 1; f <= options_.frames; ++f) {
        if (options_.autopilot) autopilot.Play(e);
        e.Frame(options_.dt);
        meter.Observe(e, stats_);
        snapshotIfAsked(f);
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

    int status = 0;
    if (dump) {
        // What the run wrote is on disk, or its failure is in the dump's log.
        store->Flush();
        JsonValue d = StateDump::Snapshot(e, scenes);
        d["snapshots"] = std::move(snapshots);
        std::string text = d.Write();
        text += '\n';
        if (std::fwrite(text.data(), 1, text.size(), dump) != text.size() || std::fflush(dump) != 0) {
            std::fprintf(stderr, "trilane: --dump: writing '%s' failed: %s\n", options_.dumpFile.c_str(),
                         std::strerror(errno));
            status = 1;
        }
    }

    e.frameStartHooks.clear();
    e.onSceneLoaded = nullptr;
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
