#include "engine/core/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }  // default mode: to even

std::string FormatF0(double v) {
    double r = std::round(v);  // ties away from zero
    if (r == 0) r = 0;         // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

std::string FormatGeneral(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[48];
    for (int prec = 1; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    std::string s = buf;
    // "1e+07" reads as "1E+07" in the game's format.
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

}  // namespace eng
