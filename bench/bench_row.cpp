/*
 * Judges a measured figure against its target and words the result as one line. Format takes the
 * verdict from Met and the figures from Number, and Print sends that line to stdout and, if asked,
 * to a file. Report holds rows in a process-wide list, keyed by name, until PrintReported prints
 * and empties it.
 */
#include "bench/bench_row.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace bench {

Row MakeRow(std::string name, double value, std::string unit, double target, bool atLeast) {
    Row row;
    row.name = std::move(name);
    row.value = value;
    row.unit = std::move(unit);
    row.target = target;
    row.atLeast = atLeast;
    return row;
}

bool Met(const Row& row) {
    // Without the finite check, infinity would pass an at-least target. A figure equal to its
    // target passes.
    if (!row.fault.empty() || !std::isfinite(row.value)) return false;
    return row.atLeast ? row.value >= row.target : row.value <= row.target;
}

std::string Number(double v) {
    if (!std::isfinite(v)) return "n/a";
    char buf[64];
    const double a = std::fabs(v);
    if (a >= 1000) {
        // The sign stays out of the digits so the grouping doesn't count it: 60000 has three
        // digits left at index 2, giving 60,000.
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(std::round(v)));
        std::string digits = buf, grouped;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
            grouped += digits[i];
        }
        return (v < 0 ? "-" : "") + grouped;
    }
    const int decimals = a >= 100 ? 0 : a >= 10 ? 1 : a >= 1 || a == 0 ? 2 : a >= 0.1 ? 3 : 4;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Only fractions are trimmed: 0.500 becomes 0.5, but 100 would otherwise shrink to 1.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

std::string Duration(double seconds) {
    const double a = std::fabs(seconds);
    if (a >= 1) return Number(seconds) + " s";
    if (a >= 1e-3) return Number(seconds * 1e3) + " ms";
    if (a >= 1e-6) return Number(seconds * 1e6) + " µs";
    return Number(seconds * 1e9) + " ns";
}

namespace {

std::string WithUnit(double v, const std::string& unit) {
    if (unit.empty()) return Number(v);
    return Number(v) + (unit == "×" || unit == "%" ? "" : " ") + unit;
}

std::vector<Row>& Reported() {
    static std::vector<Row> rows;
    return rows;
}

}  // namespace

std::string Format(const Row& row) {
    std::string s = Met(row) ? "[OK]     " : "[MISSED] ";
    s += row.name + ": " + WithUnit(row.value, row.unit) + " (target " + (row.atLeast ? "≥ " : "≤ ") +
         WithUnit(row.target, row.unit) + ")";
    if (!row.fault.empty()) s += "; MISSED because " + row.fault;
    if (!row.detail.empty()) s += "; " + row.detail;
    return s;
}

void Print(const Row& row) {
    const std::string line = Format(row);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    // An unset or empty variable, or a file that fails to open, leaves the row on stdout only.
    if (const char* path = std::getenv("TRILANE_BENCH_ROWS"); path && *path) {
        if (std::FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }
}

void Report(const Row& row) {
    for (Row& r : Reported())
        if (r.name == row.name) {
            // Overwritten in place, so a repeated name keeps the position of its first report.
            r = row;
            return;
        }
    Reported().push_back(row);
}

void PrintReported() {
    for (const Row& r : Reported()) Print(r);
    Reported().clear();
}

}  // namespace bench
