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

#ifdef TRILANE_HAVE_DESKTOP
struct DesktopArgs {
    int width = 540, height = 960;
    bool fullscreen = false;
    std::string screenshot;
    bool framesGiven = false;
    bool dtGiven = false;           // each frame advances the game by --dt, however long it really took
    std::vector<std::string> rest;  // for the shared parser
};

// Takes out the options only the window has; the rest go to the shared parser.
std::string SplitArgs(const std::vector<std::string>& args, DesktopArgs& out) {
    static const char* headlessOnly[] = {"--screen"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string name = a.substr(0, a.find('='));
        for (const char* h : headlessOnly)
            if (name == h) return name + " works only with --headless";
        auto value = [&](std::string& v) -> bool {
            if (a.find('=') != std::string::npos) {
                v = a.substr(a.find('=') + 1);
                return true;
            }
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            v = args[++i];
            return true;
        };
        if (name == "--window") {
            std::string v;
            if (!value(v)) return "--window needs a size like 540x960";
            int w = 0, h = 0;
            // Read as --screen is; a window smaller than this cannot show the game.
            constexpr int kMinWindowSide = 64;
            if (!headless::ParseScreenSize(v, w, h) || w < kMinWindowSide || h < kMinWindowSide)
                return "--window: '" + v + "' is not a size like 540x960 (64x64 to 16384x16384)";
            out.width = w;
            out.height = h;
        } else if (name == "--fullscreen") {
            out.fullscreen = true;
        } else if (name == "--screenshot") {
            if (!value(out.screenshot)) return "--screenshot needs a file name";
        } else {
            if (name == "--frames") out.framesGiven = true;
            if (name == "--dt") out.dtGiven = true;
            out.rest.push_back(a);
        }
    }
    if (!out.screenshot.empty() && !out.framesGiven) return "--screenshot needs --frames N";
    return "";
}
#endif

}  // namespace

std::string DesktopUsage() {
    return "       trilane [--scene NAME] [--seed N] [--prefs PATH] [--window WxH] [--fullscreen]\n"
           "               [--autopilot] [--screenshot FILE --frames N]\n"
           "               [--ad-fill P] [--ad-latency S] [--ad-error P] [--ad-length S] [--verbose]\n"
           "               [--offline] [--connectivity-url URL] [--frames N] [--dt SECONDS]\n"
           "               [--dump FILE [--dump-at FRAME]...] [--input FILE] [--pref KEY=TYPE:VALUE]...\n"
           "  Without --headless the game opens a window on \"Menu\" (or --scene).\n"
           "  --window WxH      window size in screen coordinates (default 540x960)\n"
           "  --fullscreen      start in full screen (F11 toggles)\n"
           "  --autopilot       the autopilot plays: a demo\n"
           "  --screenshot FILE write a PNG after frame N (--frames N) and exit\n"
           "  --input FILE      play an input script into the window, as --headless does\n"
           "  --replay FILE     watch a replay (a recorded run): 1, 2, 4 or Space for its speed, Escape\n"
           "                    to leave it for the menu; nothing it shows changes your progress\n"
           "  --pref K=T:V      set a preference before the first frame; only with --prefs PATH, so\n"
           "                    your own progress is never overwritten\n"
           "  --verbose         echo every log line (default: warnings and errors only)\n"
           "  --frames N        close the window after frame N\n"
           "  --dt SECONDS      every frame moves the game on by this much, however long it took\n"
           "                    (pictures of a scripted moment come out the same on any machine)\n"
           "  --dump FILE       write the state as JSON when the window closes (as --headless does)\n"
           "  --dump-at FRAME   also snapshot after this frame, into the dump's \"snapshots\" and, as\n"
           "                    soon as the frame has run, into FILE.FRAME (run.json.300), written\n"
           "                    whole; may be repeated\n"
           "  Exit status: 0 closed, 1 the window, the screenshot or the dump failed, 2 a bad option.\n";
}

int RunDesktop(const std::vector<std::string>& args) {
#ifndef TRILANE_HAVE_DESKTOP
    return Fail("this build has no desktop window; use --headless");
#else
    DesktopArgs d;
    if (std::string err = SplitArgs(args, d); !err.empty()) return Fail(err);
    headless::OptionsParse parsed =
        headless::ParseHeadlessOptions(d.rest, content::SceneOrder(), !d.framesGiven);
    if (!parsed.ok()) return Fail(parsed.error);
    const headless::HeadlessOptions& o = parsed.options;
    if (!o.prefs.empty() && !o.prefsPath)
        return Fail("--pref in the window needs --prefs PATH (it would change your own progress)");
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
    std::unique_ptr<eng::PrefStore> store = o.prefsPath
                                                ? std::make_unique<eng::PrefStore>(*o.prefsPath, toLog)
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
    // Every launch plays new tracks unless --seed asks for a known one.
    const std::uint64_t seed = o.seedGiven ? o.seed : game::RunSeeds::FreshBase();
    engine->random().Seed(seed);
    game::RunSeeds::SetBase(seed);
    if (!o.date.empty()) game::RunSeeds::SetToday(o.date);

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
    engine->LoadSceneNow(o.scene);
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
    engine->SetDeviceServices(nullptr);
    desktop.Close();
    eng::EndWithPendingSignal();
    return status;
#endif
}

}  // namespace app
