// A run scene played by the autopilot, headless: one frame, and ten minutes of game time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "content/autopilot/autopilot.h"
#include "content/content.h"
#include "engine/ads/ad_network.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/ads/ad_network_link.h"
#include "game/run/process_state.h"

namespace {

// A fresh process's state, the scene loaded and the run under way.
struct PlayedScene {
    // Process-wide state is cleared first so nothing leaks in from an earlier run. The random seed
    // is set before the load, so the draws made while the scene is built repeat as well.
    explicit PlayedScene(const std::string& scene) {
        game::ResetProcessState();
        eng::ads::AdNetwork::Reset(eng::ads::AdSettings{});
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::VirtualClock>());
        game::AdNetworkLink::Attach(*engine);
        content::RegisterScenes(*engine);
        eng::Random::InitState(1);
        engine->LoadSceneNow(scene);
    }
    ~PlayedScene() {
        // The engine goes first, while the ad network and process state its objects may use are
        // still in place.
        engine.reset();
        eng::ads::AdNetwork::Reset();
        game::ResetProcessState();
    }
    // The pilot acts before the engine steps, so its input counts in the same frame.
    void Frame() {
        pilot.Play(*engine);
        engine->Frame(1.0 / 60);
    }
    std::unique_ptr<eng::Engine> engine;
    content::Autopilot pilot;
};

void BM_RunSceneFrameWithAutopilot(benchmark::State& state) {
    PlayedScene run(state.range(0) == 0 ? "SceneRoad" : "SceneTrain");
    // 1200 untimed frames, 20 seconds of play.
    for (int i = 0; i < 60 * 20; ++i) run.Frame();  // started, a few shifts behind it
    for (auto _ : state) run.Frame();
    state.SetLabel(state.range(0) == 0 ? "SceneRoad" : "SceneTrain");
}
BENCHMARK(BM_RunSceneFrameWithAutopilot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TenMinutesWithAutopilot(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the loop, so loading and teardown are part of the measured time.
        PlayedScene run(state.range(0) == 0 ? "SceneRoad" : "SceneTrain");
        // 36,000 frames of 1/60 s make 600 seconds.
        for (int i = 0; i < 60 * 600; ++i) run.Frame();
    }
    state.SetLabel(state.range(0) == 0 ? "SceneRoad" : "SceneTrain");
}
BENCHMARK(BM_TenMinutesWithAutopilot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
