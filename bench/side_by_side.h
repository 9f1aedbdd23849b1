#pragma once
// Times our code and a reference for the same work in turns, in one benchmark, and reports both
// medians and their ratio: absolute times wander with the machine, a ratio taken in one run does not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_row.h"

namespace bench {

struct Reference {
    std::string name;  // the counter its median goes in, e.g. "plain_loop_us"
    double target;     // ours / reference may be at most this
    std::string row;   // the row's name in make bench's table: what was measured, against what
};

inline double Median(std::vector<double>& v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Each iteration runs ours() then reference(), timing each; the benchmark's own time is ours
// (use ->UseManualTime()). Counters: the reference's median in µs, ratio = our median / its median.
// The ratio is reported as a row of make bench (bench/bench_row.h) and returned: a caller that
// finds the two did not do the same work sets its fault and reports it again.
template <class Ours, class Ref>
Row SideBySide(benchmark::State& state, const Reference& ref, Ours&& ours, Ref&& reference) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> mine, theirs;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours();
        auto t1 = Clock::now();
        reference();
        auto t2 = Clock::now();
        double a = std::chrono::duration<double>(t1 - t0).count();
        double b = std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
        mine.push_back(a);
        theirs.push_back(b);
    }
    double m = Median(mine), r = Median(theirs);
    state.counters["ours_us"] = m * 1e6;
    state.counters[ref.name] = r * 1e6;
    double ratio = r > 0 ? m / r : 0;
    state.counters["ratio"] = ratio;
    Row row = MakeRow(ref.row.empty() ? ref.name : ref.row, ratio, "×", ref.target);
    row.detail =
        Duration(m) + " against " + Duration(r) + " (medians of " + std::to_string(mine.size()) + " turns)";
    Report(row);
    return row;
}

}  // namespace bench
