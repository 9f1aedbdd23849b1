// bench_row NAME VALUE UNIT <=|>= TARGET [DETAIL]: prints one row of `make bench` for the scripts
// and the page's benchmark, in the benchmarks' own format (bench/bench_row.h).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_row.h"

int main(int argc, char** argv) {
    auto usage = [] {
        std::fprintf(stderr, "usage: bench_row NAME VALUE UNIT <=|>= TARGET [DETAIL]\n");
        return 2;
    };
    if (argc < 6 || argc > 7) return usage();
    const std::string op = argv[4];
    if (op != "<=" && op != ">=") return usage();
    auto number = [](const char* text, double& out) {
        char* end = nullptr;
        out = std::strtod(text, &end);
        return end != text && *end == '\0';
    };
    bench::Row row;
    row.name = argv[1];
    row.unit = argv[3];
    row.atLeast = op == ">=";
    if (!number(argv[5], row.target)) {
        std::fprintf(stderr, "bench_row: the target %s is not a number\n", argv[5]);
        return 2;
    }
    if (!number(argv[2], row.value)) {
        row.value = std::nan("");
        row.fault = std::string("there is no figure: ") + (*argv[2] ? argv[2] : "nothing was measured");
    }
    if (argc == 7) row.detail = argv[6];
    bench::Print(row);
    return 0;
}
