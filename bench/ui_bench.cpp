// The UI's share of a frame at the phone's 1080x1920 on Mesa's llvmpipe: the game's own frame
// built and drawn with its UI (the canvases walked, their items drawn), in turns with the same
// frame built and drawn without it. The difference of the two medians is what the UI costs, its
// walk and its drawing; the render budget is 12 ms a frame, of which the UI may take 1 ms.
// Needs an X display (scripts/with-display.sh provides one).
#include <benchmark/benchmark.h>

#include "bench/bench_row.h"

#if defined(TRILANE_HAVE_DESKTOP)

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/side_by_side.h"
#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_network_link.h"
#include "game/run/process_state.h"
#include "platform/glfw/glfw_window.h"
#include "render/gl.h"
#include "render/render_target.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kTargetMs = 1;

struct Gpu {
    platform::GlfwWindow window;
    render::Renderer renderer;
    render::RenderTarget target;
    std::string error;
    bool ok = false;
};

Gpu& SharedGpu() {
    static Gpu* gpu = [] {
        auto* g = new Gpu();
        platform::WindowOptions options;
        options.visible = false;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        g->ok = g->window.Open(options, &g->error) && g->renderer.Init(&g->error) &&
                g->target.Create(kWidth, kHeight, &g->error);
        return g;
    }();
    return *gpu;
}

// A fresh process's state and the scene loaded; in a run scene the autopilot plays, so the HUD
// shows what a run shows.
struct PlayedScene {
    PlayedScene(const std::string& scene, bool autopilot) : play(autopilot) {
        game::ResetProcessState();
        eng::ads::AdNetwork::Reset(eng::ads::AdSettings{});
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        engine->log().SetKeep(false);
        engine->ui().screenSize = {kWidth, kHeight};
        game::AdNetworkLink::Attach(*engine);
        content::RegisterScenes(*engine);
        eng::Random::InitState(1);
        engine->LoadSceneNow(scene);
    }
    ~PlayedScene() {
        engine.reset();
        eng::ads::AdNetwork::Reset();
        game::ResetProcessState();
    }
    void Frame() {
        if (play) pilot.Play(*engine);
        engine->Frame(1.0 / 60);
    }
    std::unique_ptr<eng::Engine> engine;
    content::Autopilot pilot;
    bool play;
};

double DrawnMs(Gpu& gpu, render::SceneRenderer& scene, eng::Engine& engine, render::DrawList& list) {
    auto start = std::chrono::steady_clock::now();
    scene.Build(engine, list, kWidth, kHeight);
    gpu.renderer.Render(list, kWidth, kHeight);
    glFinish();  // llvmpipe draws on flush; wait so the frame's real cost is counted
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// state.range(0): 0 "SceneRoad" in a run, 1 the menu.
void BM_UiShareOfFrame(benchmark::State& state) {
    Gpu& gpu = SharedGpu();
    if (!gpu.ok) {
        state.SkipWithError(("no OpenGL ES context: " + gpu.error).c_str());
        return;
    }
    const bool run = state.range(0) == 0;
    PlayedScene played(run ? "SceneRoad" : "Menu", run);
    for (int i = 0; i < (run ? 600 : 120); ++i) played.Frame();  // 10 s into the run; the menu settled
    render::SceneRenderer scene;
    render::DrawList list;
    gpu.target.Bind();
    std::vector<double> with, without;
    std::size_t items = 0;
    bool uiFirst = true;
    for (auto _ : state) {
        played.Frame();
        // In turns, each first every other frame, so neither has the other's warm caches.
        double a = 0, b = 0;
        for (int k = 0; k < 2; ++k) {
            scene.drawUi = (k == 0) == uiFirst;
            (scene.drawUi ? a : b) = DrawnMs(gpu, scene, *played.engine, list);
            if (scene.drawUi) items = list.ui.size();
        }
        uiFirst = !uiFirst;
        state.SetIterationTime(a / 1000);
        with.push_back(a);
        without.push_back(b);
    }
    render::RenderTarget::BindDefault();
    const double full = bench::Median(with), world = bench::Median(without);
    state.counters["with_ui_ms"] = full;
    state.counters["without_ui_ms"] = world;
    state.counters["ui_items"] = static_cast<double>(items);
    bench::Row row = bench::MakeRow(
        std::string("the UI's share of a frame at 1080x1920 on llvmpipe, its walk and its drawing: ") +
            (run ? "\"SceneRoad\" in a run (the HUD)" : "the menu"),
        full - world, "ms", kTargetMs);
    row.detail = bench::Number(full) + " ms a frame with it against " + bench::Number(world) +
                 " ms without (medians of " + std::to_string(with.size()) + " frames), " +
                 std::to_string(items) + " UI items";
    bench::Report(row);
}
BENCHMARK(BM_UiShareOfFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

#else

// Linked without the desktop libraries (trilane_glfw), there is nothing to draw with.
static void BM_UiShareOfFrame(benchmark::State& state) {
    bench::Row row = bench::MakeRow("the UI's share of a frame at 1080x1920 on llvmpipe", 0, "ms", 1);
    row.fault = "built without the desktop renderer";
    bench::Report(row);
    for (auto _ : state) {
    }
}
BENCHMARK(BM_UiShareOfFrame);

#endif
