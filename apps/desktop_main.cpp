#include "apps/desktop_main.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "content/audio/synth_clips.h"
#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/audio/audio_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/text/utf8.h"
#include "game/ads/ad_network_link.h"
#include "game/replay/ghost_race.h"
#include "game/replay/replay_shelf.h"
#include "game/replay/run_recorder.h"
#include "game/run/run_seeds.h"
#include "platform/headless/dump_session.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/input_script.h"
#include "platform/headless/replay_watcher.h"
#include "platform/headless/script_player.h"
#include "platform/net/desktop_network.h"

#ifdef TRILANE_HAVE_DESKTOP
#include "apps/map_pictures.h"
#include "platform/glfw/desktop_app.h"
#include "platform/glfw/desktop_options.h"
#include "platform/glfw/desktop_services.h"
#endif

namespace app {

namespace {

// Taken while the program loads, before main: the start of "start-up".
const auto kProcessStart = std::chrono::steady_clock::now();

int Fail(const std::string& message) {
    std::fprintf(stderr, "trilane: %s\n(see trilane --help)\n", eng::Utf8::Printable(message).c_str());
    return 2;
}

}  // namespace

std::string DesktopUsage() {
#ifdef TRILANE_HAVE_DESKTOP
    return platform::DesktopUsage();
#else
    return "       trilane             (this build has no desktop window: use --headless)\n";
#endif
}

int RunDesktop(const std::vector<std::string>& args) {
#ifndef TRILANE_HAVE_DESKTOP
    return Fail("this build has no desktop window; use --headless");
#else
    platform::DesktopOptionsParse parsed = platform::ParseDesktopOptions(args, content::SceneOrder());
    if (!parsed.ok()) return Fail(parsed.error);
    const platform::DesktopCommandLine& d = parsed.options;
    const headless::HeadlessOptions& o = d.run;
    std::vector<headless::ScriptEvent> script;
    if (!o.inputFile.empty())
        if (std::string why = headless::LoadInputScript(o.inputFile, script); !why.empty()) return Fail(why);
    // --replay opens the window on a replay: checked whole before the window opens.
    std::string replayText;
    if (!o.replayFile.empty()) {
        game::ReplayHeader header;
        std::vector<headless::ScriptEvent> events;
        if (std::string why = headless::ReadScriptFile(o.replayFile, "--replay", replayText); !why.empty())
            return Fail(why);
        if (std::string why = headless::ParseReplay(replayText, o.replayFile, header, events); !why.empty())
            return Fail("--replay: " + why);
    }

    content::StartSynthesizingClips();  // overlaps the window and renderer start-up
    // The menu's map pictures are taken before the game's own engine exists.
    std::vector<render::ScenePicture> pictures = TakeMapPictures();
    // The store outlives the engine: the scene's components still read it as they are torn down.
    std::unique_ptr<eng::PrefStore> store;
    auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::SteadyClock>());
    // The game's real time is its frames' (paced on the wall clock), so every run replays.
    engine->SetRealTimeFromFrames(true);
    // A player's terminal shows what went wrong, not the game's running commentary.
    engine->log().SetEcho(true, o.verbose ? eng::LogLevel::Info : eng::LogLevel::Warning);
    // A dump holds the log; without one nothing needs to keep it.
    engine->log().SetKeep(!o.dumpFile.empty());
    engine->audio().SetKeepStarted(!o.dumpFile.empty());  // the dump's "sounds", likewise
    // The same dump as headless; each snapshot also goes to a file of its own as soon as its frame
    // has run, so whoever drives the window can wait for a state.
    headless::DumpSession dump(o.dumpFile, o.dumpAt, true);
    if (!o.dumpFile.empty())
        if (std::string why = dump.Open(); !why.empty()) {
            std::fprintf(stderr, "trilane: %s\n", eng::Utf8::Printable(why).c_str());
            return 1;
        }
    eng::Engine* enginePtr = engine.get();
    auto toLog = [enginePtr](const std::string& line) {
        if (eng::Engine::HasCurrent())
            enginePtr->log().Write(eng::LogLevel::Error, line, enginePtr->frameCount());
    };
    store = o.prefsPath ? std::make_unique<eng::PrefStore>(*o.prefsPath, toLog)
                        : eng::PrefStore::OpenDefault(toLog);
    engine->SetPrefs(store.get());
    headless::ApplyPrefSettings(o.prefs, *store);
    eng::InstallPrefsSignalFlush(store.get());
    content::RegisterScenes(*engine);
    // Every run is recorded and kept beside the store (none for a store in memory only).
    game::RunRecorder recorder(*engine);
    game::ReplayShelf shelf(game::ReplayShelf::FolderBeside(store->persistent() ? store->path() : ""));
    recorder.onFinished = [&shelf, enginePtr](const game::RecordedRun& run) {
        if (std::string why = shelf.Keep(run); !why.empty())
            enginePtr->log().Write(eng::LogLevel::Error, why, enginePtr->frameCount());
    };
    game::GhostRace::SetShelf(&shelf);  // the daily run's ghost is the day's best kept
    // Every launch plays new tracks unless --seed asks for a known one.
    const std::uint64_t seed = o.seedGiven ? o.seed : game::RunSeeds::FreshBase();
    engine->random().Seed(seed);
    game::RunSeeds::SetBase(seed);
    if (!o.date.empty()) game::RunSeeds::SetToday(o.date);
    // --race: the first run is the replay's track, with its ghost.
    std::string firstScene = o.scene;
    if (!o.raceFile.empty()) {
        std::string raceText;
        if (std::string why = headless::LoadRace(o.raceFile, raceText, firstScene); !why.empty())
            return Fail(why);
    }

    // A player closes ads here, with the overlay's close button (or Escape).
    eng::ads::AdNetwork::Reset(headless::AdSettingsFrom(o, false));
    game::AdNetworkLink::Attach(*engine);
    platform::InstallDesktopNetwork(headless::NetworkSettingsFrom(o), false);

    platform::DesktopOptions options;
    options.window.width = d.width;
    options.window.height = d.height;
    if (d.framesGiven) options.frames = static_cast<int>(o.frames);
    if (d.dtGiven) options.fixedFrameTime = o.dt;
    options.screenshotPath = d.screenshot;
    options.verbose = o.verbose;
    platform::DesktopApp desktop;
    // The display gone (the X server ended): what is owed is written before the process must end.
    desktop.onDisplayLost = [&dump, &store, enginePtr, dumping = !o.dumpFile.empty()] {
        if (dumping) dump.Finish(*enginePtr);
        store->Flush();
    };
    std::string error;
    if (!desktop.Open(*engine, options, &error)) {
        std::fprintf(stderr, "trilane: cannot open the window: %s\n", eng::Utf8::Printable(error).c_str());
        return 1;
    }
    desktop.renderer().SetPictures(std::move(pictures));
    // SIGTERM, SIGINT, SIGHUP, SIGQUIT: the store is flushed at once, then the loop ends as a close
    // does, so the dump is written whole; the process then ends with the signal.
    eng::SetPrefsSignalEndsLoop([&desktop](int) { desktop.RequestEnd(); });
    if (d.fullscreen) desktop.window().ToggleFullScreen();
    // Settings' full-screen button and progress file, beside the store.
    platform::DesktopServices device(desktop.window(), store->persistent() ? store->path() : "");
    engine->SetDeviceServices(&device);
    content::Autopilot autopilot;
    if (o.autopilot) engine->frameStartHooks.push_back([&] { autopilot.Play(*enginePtr); });
    headless::ScriptPlayer player(std::move(script), o.inputFile);
    if (!o.inputFile.empty()) engine->frameStartHooks.push_back([&] { player.Feed(*enginePtr); });

    const bool dumping = !o.dumpFile.empty();
    if (dumping) {
        dump.Attach(*engine);
        desktop.afterFrame = [&dump, enginePtr] { dump.FrameDone(*enginePtr); };
    }
    // Watching a replay: the game-over panel's Watch replay, or --replay.
    headless::ReplayWatcher watcher(*engine, &recorder);
    desktop.SetReplayWatcher(&watcher);
    engine->LoadSceneNow(firstScene);
    if (!replayText.empty())
        if (std::string why; !watcher.Begin(replayText, o.replayFile, &why)) return Fail("--replay: " + why);
    if (dumping) dump.FrameDone(*engine);
    // Start-up is over when the first frame is on the screen; the log says how long it took.
    auto draw = engine->onRender;
    engine->onRender = [enginePtr, draw, first = true]() mutable {
        if (draw) draw();
        if (!first) return;
        first = false;
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart)
                .count();
        enginePtr->log().Write(
            eng::LogLevel::Info,
            "first frame drawn " + std::to_string(static_cast<int>(ms)) + " ms after start",
            enginePtr->frameCount());
    };
    int status = desktop.Run();
    recorder.Finish();  // a run cut short by closing the window is kept up to its last frame
    if (dumping) {
        // The window closed or the frames ran out: the state as it was left.
        if (std::string why = dump.Finish(*engine); !why.empty()) {
            std::fprintf(stderr, "trilane: %s\n", eng::Utf8::Printable(why).c_str());
            if (status == 0) status = 1;
        }
        dump.Detach(*engine);
        desktop.afterFrame = nullptr;
    }
    desktop.SetReplayWatcher(nullptr);
    watcher.Leave();
    game::GhostRace::SetShelf(nullptr);
    engine->SetDeviceServices(nullptr);
    desktop.Close();
    eng::EndWithPendingSignal();
    return status;
#endif
}

}  // namespace app
