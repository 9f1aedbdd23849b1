// One engine frame with 2,000 active objects, each with an empty Update, beside the least such a
// frame can cost: a plain loop of virtual Update calls over the same behaviours.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/side_by_side.h"
#include "engine/runtime/engine.h"

namespace {

struct Empty : eng::Behaviour {
    void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_EngineFrame2000(benchmark::State& state) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    std::vector<eng::Behaviour*> plain;
    for (int i = 0; i < 2000; ++i) plain.push_back(&eng::GameObject::Create("o").AddComponent<Empty>());
    engine.Frame(1.0 / 60);
    bench::SideBySide(
        state,
        {"plain_loop_us", 1.5,
         "engine frame, 2,000 objects with an empty Update / a plain loop of virtual Update calls over them"},
        [&] { engine.Frame(1.0 / 60); },
        [&] {
            for (eng::Behaviour* b : plain) b->Update();
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_EngineFrame2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
