// The benchmarks' main: Google Benchmark's run, then every row the benchmarks reported, each once.
#include <benchmark/benchmark.h>

#include "bench/bench_row.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::PrintReported();
    return 0;
}
