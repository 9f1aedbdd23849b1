/*
 * Rounds numbers and turns them into the text the game shows, on top of the C library's rounding
 * and printf. FormatGeneral tries scientific texts of growing length until one parses back to the
 * same float, then splits it into sign, digits and exponent and lays the digits out afresh.
 */
#include "engine/text/number_format.h"

#include "engine/math/saturate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

int RoundHalfEven(double v) {
    return SaturatingInt(std::nearbyint(v));  // default mode: to even
}

std::string FormatF0(double v) {
    double r = std::round(v);  // ties away from zero
    // -0.3 rounds to -0.0, which equals 0, so this stores a plain zero and drops the sign.
    if (r == 0) r = 0;         // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

std::string FormatGeneral(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    // The fewest significant digits that read back as the same float.
    char buf[48];
    int digits = 1;
    // Nine significant digits identify any float, so the loop stops short of testing 9 and line-up
    // below uses it as it is.
    for (; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
    std::string s = buf;
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    std::size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') mantissa += s[i];
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string out;
    // 1e15 becomes "1E+15" and 0.000001 "1E-06", while 0.00001 (exponent -5) stays plain.
    if (exponent >= 15 || exponent < -5) {
        for (std::size_t i = 0; i < mantissa.size(); ++i) {
            if (i == 1) out.push_back('.');
            out.push_back(mantissa[i]);
        }
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%+03d", exponent);
        out += ex;
    } else if (exponent < 0) {
        out.assign("0.");
        // 0.05 has exponent -2 and digits "5": one zero goes after the point.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(mantissa);
    } else {
        // 1234.5 has exponent 3, so the point goes before digit index 4; 1200 has digits "12" and
        // gets two zeros back.
        std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= intDigits) {
            out = mantissa + std::string(intDigits - mantissa.size(), '0');
        } else {
            for (std::size_t i = 0; i < mantissa.size(); ++i) {
                if (i == intDigits) out.push_back('.');
                out.push_back(mantissa[i]);
            }
        }
    }
    if (negative) out.insert(out.begin(), '-');
    return out;
}

}  // namespace eng
