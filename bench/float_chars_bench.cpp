// Writing floats as the dumps do (the shortest text that reads back), beside the standard
// library's std::to_chars for the same values, where the toolchain has it.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <vector>

#include "bench/side_by_side.h"
#include "engine/text/float_chars.h"

namespace {

// Values of a dump's kinds: positions and speeds, times, and a few whole numbers.
std::vector<float> DumpLikeValues() {
    std::vector<float> values;
    std::uint32_t seed = 7;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float unit = static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
        values.push_back(i % 4 == 0   ? unit * 500
                         : i % 4 == 1 ? unit - 0.5f
                         : i % 4 == 2 ? unit * 0.01f
                                      : float(i));
    }
    return values;
}

void BM_FloatToChars1000(benchmark::State& state) {
    const std::vector<float> values = DumpLikeValues();
    char buf[64];
#if defined(__cpp_lib_to_chars)
    bench::SideBySide(
        state,
        {"std_to_chars_us", 3.0,
         "writing 1,000 floats as the dumps do (the shortest text that reads back) / std::to_chars on the "
         "same values"},
        [&] {
            for (float v : values) benchmark::DoNotOptimize(eng::ToChars(buf, buf + sizeof buf, v).ptr);
        },
        [&] {
            for (float v : values) benchmark::DoNotOptimize(std::to_chars(buf, buf + sizeof buf, v).ptr);
        });
#else
    for (auto _ : state)
        for (float v : values) benchmark::DoNotOptimize(eng::ToChars(buf, buf + sizeof buf, v).ptr);
    bench::Row row =
        bench::MakeRow("writing 1,000 floats as the dumps do / std::to_chars on the same values", 0, "×", 3);
    row.fault = "this standard library has no float std::to_chars to compare with";
    bench::Report(row);
#endif
}
BENCHMARK(BM_FloatToChars1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
