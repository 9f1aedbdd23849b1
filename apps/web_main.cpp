#include "apps/web_main.h"

#include "apps/windowed_main.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "apps/map_pictures.h"
#include "content/audio/synth_clips.h"
#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/prefs/pref_store.h"
#include "engine/runtime/engine.h"
#include "engine/system/step_rounder.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_network_link.h"
#include "game/replay/ghost_race.h"
#include "game/replay/replay_shelf.h"
#include "game/replay/run_recorder.h"
#include "game/run/game_state_manager.h"
#include "game/run/run_seeds.h"
#include "game/run/score.h"
#include "platform/headless/replay_watcher.h"
#include "platform/headless/state_dump.h"
#include "platform/web/web_app.h"
#include "platform/web/web_network.h"
#include "platform/web/web_services.h"
#include "platform/web/web_store.h"
#include "render/ad_overlay_view.h"

namespace app {

namespace {

// ---- values at the top ----
// The first scene, as on the desktop.
constexpr const char* kFirstScene = "Menu";

// The page's game lives as long as the page: the browser calls Tick for every frame.
struct WebGame {
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::PrefStore> store;
    platform::WebApp app;
    platform::WebUrlOpener links;
    platform::WebServices device;
    std::unique_ptr<game::RunRecorder> recorder;
    std::unique_ptr<headless::ReplayWatcher> watcher;
    // Kept beside the store, so they go to IndexedDB with it.
    game::ReplayShelf shelf{game::ReplayShelf::FolderBeside(platform::WebStore::kFile)};
    eng::StepRounder steps;
    std::vector<headless::SceneLoad> scenes;
    double lastFrame = -1;
    bool started = false, failed = false;
    std::string dumpText;
};

WebGame& Game() {
    static WebGame* game = new WebGame();  // never torn down: the page may call in at any time
    return *game;
}

void Start(WebGame& g) {
    g.started = true;
    // The menu's map pictures are taken before the game's own engine exists.
    std::vector<render::ScenePicture> pictures = TakeMapPictures();
    auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::SteadyClock>(true));
    // The game's real time is its frames' (each rounded to a tenth of a millisecond): every run replays.
    engine->SetRealTimeFromFrames(true);
    engine->log().SetEcho(true, eng::LogLevel::Warning);  // the browser's console
    eng::Engine* e = engine.get();
    auto toLog = [e](const std::string& line) {
        if (eng::Engine::HasCurrent()) e->log().Write(eng::LogLevel::Error, line, e->frameCount());
    };
    if (platform::WebStore::Owned()) {
        g.store = std::make_unique<eng::PrefStore>(platform::WebStore::kFile, toLog);
    } else {
        // Another tab owns the progress: show it, keep this tab's changes in memory only.
        g.store = eng::PrefStore::OpenReadOnly(platform::WebStore::kFile, toLog,
                                               std::string("prefs: ") + platform::WebStore::kElsewhereReason +
                                                   "; progress is kept in memory only and will not be saved",
                                               platform::WebStore::kElsewhereReason);
    }
    engine->SetPrefs(g.store.get());
    content::RegisterScenes(*engine);
    // Every visit plays new tracks (the daily run aside).
    const std::uint64_t seed = game::RunSeeds::FreshBase();
    engine->random().Seed(seed);
    game::RunSeeds::SetBase(seed);
    engine->onSceneLoaded = [&g, e](const eng::Scene& s) { g.scenes.push_back({e->frameCount(), s.name}); };
    g.recorder = std::make_unique<game::RunRecorder>(*engine);
    g.recorder->onFinished = [&g, e](const game::RecordedRun& run) {
        if (std::string why = g.shelf.Keep(run); !why.empty())
            e->log().Write(eng::LogLevel::Error, why, e->frameCount());
        platform::WebStore::SaveFiles();
    };
    g.watcher = std::make_unique<headless::ReplayWatcher>(*engine, g.recorder.get());
    game::GhostRace::SetShelf(&g.shelf);  // the daily run's ghost is the day's best kept

    // A player closes ads here, with the overlay's close button (or Escape).
    eng::ads::AdNetwork::Reset(eng::ads::AdSettings{});
    game::AdNetworkLink::Attach(*engine);
    platform::InstallWebNetwork();
    engine->SetUrlOpener(&g.links);
    engine->SetDeviceServices(&g.device);

    std::string error;
    if (!g.app.Open(*engine, &error)) {
        std::fprintf(stderr, "trilane: %s\n", error.c_str());
        g.failed = true;
        return;
    }
    g.app.renderer().SetPictures(std::move(pictures));
    g.app.SetReplayWatcher(g.watcher.get());
    g.engine = std::move(engine);
    g.engine->LoadSceneNow(kFirstScene);
}

void Tick() {
    WebGame& g = Game();
    if (g.failed) return;
    if (!g.started) {
        if (!platform::WebStore::Ready()) return;  // the stored progress is still on its way
        Start(g);
        if (g.failed) return;
    }
    // The browser's frame interval; the engine clamps a long gap (a tab that came back).
    const double now = emscripten_get_now() / 1000.0;
    const double dt = g.lastFrame < 0 ? 1.0 / 60 : now - g.lastFrame;
    g.lastFrame = now;
    g.app.Frame(g.steps.Next(dt));
    platform::WebStore::Poll();
    if (g.engine->frameCount() == 1) {
        // Start-up is over when the first frame is drawn; the page's clock starts at navigation.
        g.engine->log().Write(
            eng::LogLevel::Info,
            "first frame drawn " + std::to_string(static_cast<int>(emscripten_get_now())) + " ms after start",
            g.engine->frameCount());
    }
    // The sound effects are made after the frames are drawn, one a frame, from the first.
    content::MakeNextClip();
}

}  // namespace

int RunWeb(const std::vector<std::string>&) {
    platform::WebStore::Begin();
    // 0: the browser's own pace (requestAnimationFrame); the loop never returns here.
    emscripten_set_main_loop(Tick, 0, 0);
    return 0;
}

int RunWindowed(const std::vector<std::string>& args) {
    return RunWeb(args);
}

// The page takes no command line.
std::string WindowedUsage() {
    return "";
}

}  // namespace app

// The page's hooks (index.html calls them).
extern "C" {

// The running game's state as `trilane --headless --dump` writes it.
EMSCRIPTEN_KEEPALIVE const char* trilane_dump() {
    app::WebGame& g = app::Game();
    if (!g.engine) return "";
    headless::JsonValue d = headless::StateDump::Snapshot(*g.engine, g.scenes);
    d["snapshots"] = headless::JsonValue::MakeArray();
    g.dumpText = d.Write() + "\n";
    return g.dumpText.c_str();
}

// Where a finger closes the showing ad, "[x, y]" in canvas pixels from the top left, or "null"
// while there is nothing to close.
EMSCRIPTEN_KEEPALIVE const char* trilane_ad_close_point() {
    app::WebGame& g = app::Game();
    static std::string text;
    text = "null";
    eng::ads::AdOverlay overlay = eng::ads::AdNetwork::Instance().Overlay();
    if (!g.engine || !overlay.showing || !overlay.closeAvailable) return text.c_str();
    const eng::Vector2 size = g.engine->ui().screenSize;
    const render::AdOverlayView::Box box = render::AdOverlayView::CloseBox(size.x, size.y);
    text = "[" + std::to_string(box.x + box.width / 2) + ", " +
           std::to_string(size.y - (box.y + box.height / 2)) + "]";
    return text.c_str();
}

// visibilitychange: hidden pauses (WebApp sees it too) and writes the progress out now.
EMSCRIPTEN_KEEPALIVE void trilane_page_hidden() {
    app::WebGame& g = app::Game();
    if (g.store) platform::WebStore::FlushNow(*g.store);
}

// pagehide: the tab closes or the page is left.
EMSCRIPTEN_KEEPALIVE void trilane_page_leaving() {
    app::WebGame& g = app::Game();
    if (g.recorder) g.recorder->Finish();  // a run cut short by leaving is kept up to its last frame
    trilane_page_hidden();
}

// 1 while a run is on: a run scene, its stopwatch going and nothing holding it (a pause, the
// continue offer, game over or an ad). The page keeps the screen awake meanwhile.
EMSCRIPTEN_KEEPALIVE int trilane_run_playing() {
    app::WebGame& g = app::Game();
    if (!g.engine || !content::IsRunScene(g.engine->activeScene().name)) return 0;
    return game::Score::stopWatchActive &&
                   game::GameStateManager::Instance().CurrentGameState == game::GameState::Gameplay &&
                   !eng::ads::AdNetwork::Instance().IsShowing()
               ? 1
               : 0;
}

// The browser's answer to the page asking it to keep the stored progress (after the first run).
EMSCRIPTEN_KEEPALIVE void trilane_storage_kept(int granted) {
    app::WebGame& g = app::Game();
    g.device.StorageKept(granted != 0);
    if (!g.engine) return;
    g.engine->log().Write(eng::LogLevel::Info,
                          granted ? "web: the browser keeps the stored progress (persistent storage)"
                                  : "web: the browser may clear the stored progress when space is short",
                          g.engine->frameCount());
}

// A replay file the player chose to watch, and its name.
EMSCRIPTEN_KEEPALIVE void trilane_replay_chosen(const char* text, const char* name) {
    app::WebGame& g = app::Game();
    if (g.engine && text && name) g.device.ReplayChosen(text, name);
}

// A progress file the player chose (and confirmed) to import.
EMSCRIPTEN_KEEPALIVE void trilane_import_chosen(const char* text) {
    app::WebGame& g = app::Game();
    if (g.engine && text) g.device.ImportChosen(text);
}
}
