// Physics on a long track: 2,000 solid boxes and 500 triggers over 3 km, one runner capsule.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr int kTiles = 100;  // 30 units each, as the game's tiles: z from 0 to 3000
constexpr float kTileLength = 30;
constexpr float kDt = eng::Engine::kFixedDeltaTime;

struct LongTrack {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    eng::CharacterController* runner = nullptr;

    LongTrack() {
        for (int t = 0; t < kTiles; ++t) {
            auto& tile = eng::GameObject::Create("Tile");
            tile.layer = 9;
            tile.transform().localPosition = {0, 0, t * kTileLength};
            auto child = [&](const std::string& name, eng::Vector3 at) -> eng::GameObject& {
                auto& g = eng::GameObject::Create(name);
                g.transform().SetParent(&tile.transform(), false);
                g.transform().localPosition = at;
                return g;
            };
            // 20 solids: the ground and 19 blocks in the side lanes.
            child("Ground", {0, -0.5f, kTileLength / 2}).AddComponent<eng::BoxCollider>().size = {
                9, 1, kTileLength + 0.2f};
            for (int k = 0; k < 19; ++k)
                child("Block", {k % 2 ? 2.5f : -2.5f, 0.75f, 0.75f + k * 1.5f})
                    .AddComponent<eng::BoxCollider>()
                    .size = {2, 1.5f, 1};
            // 5 triggers: an obstacle volume and four coins, some in the runner's lane.
            auto& gate = child("Obstacle", {2.5f, 1, 15}).AddComponent<eng::BoxCollider>();
            gate.size = {2, 2, 0.1f};
            gate.isTrigger = true;
            for (int k = 0; k < 4; ++k) {
                auto& coin = child("Coin", {0, 1, 3.0f + k * 7}).AddComponent<eng::SphereCollider>();
                coin.radius = 0.3f;
                coin.isTrigger = true;
            }
        }
        auto& player = eng::GameObject::Create("Player");
        player.layer = 9;
        player.transform().localPosition = {0, 0.01f, 1};
        runner = &player.AddComponent<eng::CharacterController>();
        runner->center = {0, 1, 0};
        runner->radius = 0.4f;
        engine.Frame(kDt);  // one step: the world has seen the track
    }
    // One physics step of running at 14 u/s, back to the start at the end of the track.
    void Run() {
        runner->Move({0, -1 * kDt, 14 * kDt});
        if (runner->transform().position().z > kTiles * kTileLength - 10)
            runner->transform().SetPosition({0, 0.01f, 1});
    }
};

void BM_PhysicsStepLongTrack(benchmark::State& state) {
    LongTrack track;
    for (auto _ : state) {
        state.PauseTiming();
        track.Run();
        state.ResumeTiming();
        track.engine.physics().Step(kDt);
    }
}
BENCHMARK(BM_PhysicsStepLongTrack)->Unit(benchmark::kMicrosecond);

void BM_ControllerMoveLongTrack(benchmark::State& state) {
    LongTrack track;
    for (auto _ : state) track.Run();
}
BENCHMARK(BM_ControllerMoveLongTrack)->Unit(benchmark::kMicrosecond);

void BM_CheckSphereLongTrack(benchmark::State& state) {
    LongTrack track;
    bool grounded = false;
    for (auto _ : state) {
        grounded = eng::Physics::CheckSphere(track.runner->transform().position(), 0.17f,
                                             eng::LayerMask::Everything);
        benchmark::DoNotOptimize(grounded);
    }
}
BENCHMARK(BM_CheckSphereLongTrack)->Unit(benchmark::kMicrosecond);

}  // namespace
