#pragma once
// One row of `make bench`: what was measured, its figure, the target and the verdict, printed in
// one format by every benchmark and script (the scripts and the page's benchmark call the
// `bench_row` program, which prints through this same code):
//
//   [OK]     engine frame, 2,000 empty Updates / a plain loop: 1.22× (target ≤ 1.5×); 3.98 µs against 3.26 µs
//   [MISSED] desktop start-up to the first drawn frame: 420 ms (target ≤ 300 ms); ...
//
// A row whose measurement cannot be trusted (its baseline did other work than ours, or there is no
// figure) is MISSED whatever its figure, and says why. When TRILANE_BENCH_ROWS names a file, each row is also
// appended to it: `make bench` prints them all together at the end.
#include <string>

namespace bench {

struct Row {
    std::string name;   // what was measured, against what
    double value = 0;   // the figure
    std::string unit;   // "×" (a ratio), "ns", "µs", "ms", "s", "MiB", "instructions", ...
    double target = 0;  // the figure may be at most this (at least, with atLeast)
    bool atLeast = false;
    std::string detail;  // what the figure is made of: both medians, counts, the load
    std::string fault;   // set when the measurement is not fair: the row is MISSED and says this
};

// A row at most (or, with atLeast, at least) target.
Row MakeRow(std::string name, double value, std::string unit, double target, bool atLeast = false);

bool Met(const Row& row);
// "1.22", "60,000", "0.5": three significant figures, thousands grouped, no trailing zeros.
std::string Number(double v);
// A time in the unit that suits it: "18.4 ns", "3.82 µs", "34.1 ms", "1.2 s".
std::string Duration(double seconds);
std::string Format(const Row& row);

// Prints the row now (and appends it to $TRILANE_BENCH_ROWS).
void Print(const Row& row);
// Inside a benchmark, which Google Benchmark may run several times while it settles on an
// iteration count: keeps the last report of each name, printed by PrintReported at the end.
void Report(const Row& row);
void PrintReported();

}  // namespace bench
