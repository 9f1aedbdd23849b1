// One engine frame with 2,000 active objects, each with an empty Update.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

struct Empty : eng::Behaviour {
    void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_EngineFrame2000(benchmark::State& state) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    for (int i = 0; i < 2000; ++i) eng::GameObject::Create("o").AddComponent<Empty>();
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_EngineFrame2000)->Unit(benchmark::kMicrosecond);

}  // namespace
