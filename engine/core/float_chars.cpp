#include "engine/core/float_chars.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace eng {

namespace {

template <class F>
struct Kind;
template <>
struct Kind<float> {
    static constexpr int kMaxDigits = 9;  // enough for every float to read back exactly
    static float Parse(const char* s) { return std::strtof(s, nullptr); }
};
template <>
struct Kind<double> {
    static constexpr int kMaxDigits = 17;  // enough for every double to read back exactly
    static double Parse(const char* s) { return std::strtod(s, nullptr); }
};

// digits × 10^(exponent - count + 1): `count` significant digits, the first one at 10^exponent.
struct Decimal {
    std::uint64_t digits = 0;
    int count = 0;
    int exponent = 0;
};

std::uint64_t Pow10(int n) {
    std::uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

std::string DigitsOf(const Decimal& d) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, d.digits);
    return std::string(buf, res.ptr);
}

template <class F>
bool ReadsBackAs(const Decimal& d, F v) {
    std::string text = DigitsOf(d) + "e" + std::to_string(d.exponent - d.count + 1);
    return Kind<F>::Parse(text.c_str()) == v;
}

// The correctly rounded `count`-digit decimal of v (> 0), from printf's exact conversion.
template <class F>
Decimal Rounded(F v, int count) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", count - 1, static_cast<double>(v));
    Decimal d;
    d.count = count;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    d.exponent = std::atoi(p + 1);
    return d;
}

// The next `count`-digit decimal above or below d.
Decimal Step(Decimal d, int direction) {
    const std::uint64_t lowest = Pow10(d.count - 1), past = Pow10(d.count);
    if (direction > 0) {
        if (++d.digits == past) {
            d.digits = lowest;
            ++d.exponent;
        }
    } else if (d.digits-- == lowest) {
        d.digits = past - 1;
        --d.exponent;
    }
    return d;
}

// The fewest digits that read back as v (> 0, finite); among them the one nearest v. The nearest
// decimal of a length is the only candidate unless v sits next to a power of two, where the
// values that read back as v reach further on one side: then the step to that side may fit.
template <class F>
Decimal Shortest(F v) {
    for (int count = 1; count < Kind<F>::kMaxDigits; ++count) {
        Decimal d = Rounded(v, count);
        if (ReadsBackAs(d, v)) return d;
        for (int direction : {-1, 1}) {
            Decimal other = Step(d, direction);
            if (ReadsBackAs(other, v)) return other;
        }
    }
    return Rounded(v, Kind<F>::kMaxDigits);
}

// The shorter of the fixed and the scientific forms, fixed on a tie, as std::to_chars does. A
// whole number in fixed form shows its exact digits (printf's "%.0f"), not the shortest ones
// padded with zeros.
template <class F>
std::string Layout(F v, const Decimal& d) {
    std::string digits = DigitsOf(d);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size()), e = d.exponent;

    std::string scientific(1, digits[0]);
    if (n > 1) scientific += "." + digits.substr(1);
    scientific += e < 0 ? "e-" : "e+";
    int magnitude = e < 0 ? -e : e;
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    std::string fixed;
    if (e < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
    } else if (n <= e + 1) {
        char buf[400];  // the largest double has 309 digits
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
        fixed = buf;
    } else {
        fixed = digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
                digits.substr(static_cast<std::size_t>(e + 1));
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class F>
std::string Text(F v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    std::string sign = std::signbit(v) ? "-" : "";
    if (std::isinf(v)) return sign + "inf";
    if (v == 0) return sign + "0";
    return sign + Layout(std::fabs(v), Shortest(std::fabs(v)));
}

template <class F>
std::to_chars_result Write(char* first, char* last, F v) {
    std::string text = Text(v);
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Case-insensitive match of `word` at p; returns the end of the match or nullptr.
const char* Word(const char* p, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - p) < word.size()) return nullptr;
    for (char w : word) {
        char c = *p++;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != w) return nullptr;
    }
    return p;
}

template <class F>
std::from_chars_result Read(const char* first, const char* last, F& out) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;

    if (const char* end = Word(p, last, "inf")) {
        if (const char* longer = Word(end, last, "inity")) end = longer;
        out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return {end, std::errc()};
    }
    if (const char* end = Word(p, last, "nan")) {
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last &&
                   (IsDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_'))
                ++q;
            if (q != last && *q == ')') end = q + 1;
        }
        F nan = std::numeric_limits<F>::quiet_NaN();
        out = negative ? -nan : nan;
        return {end, std::errc()};
    }

    bool anyDigit = false, nonZero = false;
    auto digits = [&] {
        for (; p != last && IsDigit(*p); ++p) {
            anyDigit = true;
            nonZero = nonZero || *p != '0';
        }
    };
    digits();
    if (p != last && *p == '.') {
        ++p;
        digits();
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }

    const std::string text(first, p);
    const F v = Kind<F>::Parse(text.c_str());
    // Too large reads as infinity, too small as zero; values below the normal range are kept.
    if (std::isinf(v) || (nonZero && v == 0)) return {p, std::errc::result_out_of_range};
    out = v;
    return {p, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, float v) {
    return Write(first, last, v);
}
std::to_chars_result ToChars(char* first, char* last, double v) {
    return Write(first, last, v);
}
std::from_chars_result FromChars(const char* first, const char* last, float& out) {
    return Read(first, last, out);
}
std::from_chars_result FromChars(const char* first, const char* last, double& out) {
    return Read(first, last, out);
}
std::string FloatText(float v) {
    return Text(v);
}
std::string FloatText(double v) {
    return Text(v);
}

}  // namespace eng
