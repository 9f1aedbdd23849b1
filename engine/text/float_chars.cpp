#include "engine/text/float_chars.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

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
Decimal ShortestSlow(F v) {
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

// The same answer for a float without printf or strtod, on double arithmetic. A float's
// neighbours are a double's midpoints apart, so the values that read back as v lie strictly
// between two doubles, low and high (or on one of them, read as the float whose last bit is
// even). At each count of digits, v, low and high are scaled by one power of ten with a single
// rounding; rounding is monotone, so an integer compares with the exact product as it compares
// with the rounded one unless the two are equal, and then the product's error, which fma gives
// exactly, decides. Powers of ten beyond 10^22 take two roundings: those values go the printf way.
class FastFloat {
public:
    explicit FastFloat(float v) : v_(v) {
        // v > 0: its neighbours are the bit patterns either side.
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        evenBits_ = (bits & 1) == 0;
        float below, above;
        const std::uint32_t belowBits = bits - 1, aboveBits = bits + 1;
        std::memcpy(&below, &belowBits, sizeof below);
        std::memcpy(&above, &aboveBits, sizeof above);
        const double x = v;
        low_ = (x + static_cast<double>(below)) / 2;
        high_ = std::isinf(above) ? x + (x - static_cast<double>(below)) / 2
                                  : (x + static_cast<double>(above)) / 2;
    }

    bool Shortest(Decimal& out) const {
        int e;
        if (!FirstDigitPower(e)) return false;
        for (int count = 1; count <= Kind<float>::kMaxDigits; ++count) {
            const int power = count - 1 - e;
            Scaled x, low, high;
            if (!low.Of(low_, power) || !high.Of(high_, power)) return false;
            // No integer at all between them: every one up to high's floor lies below low.
            if (count < Kind<float>::kMaxDigits && std::floor(high.rounded) < low.rounded) continue;
            if (!x.Of(v_, power)) return false;
            // The nearest count-digit integer to the scaled v, an exact tie to the even one.
            const double whole = std::floor(x.rounded);
            const int half = x.Compare(whole + 0.5);
            std::uint64_t n = static_cast<std::uint64_t>(whole);
            if (half < 0 || (half == 0 && (n & 1) != 0)) ++n;
            const std::uint64_t lowest = kPow10[count - 1], past = kPow10[count];
            if (count == Kind<float>::kMaxDigits) {
                out = Make(n, count, e);
                return true;
            }
            // The nearest, then the ones either side of it (of this many digits), where the
            // reading-back range reaches further on one side.
            const std::uint64_t candidates[] = {n, n - 1, n + 1};
            for (int k = 0; k < 3; ++k) {
                const std::uint64_t c = candidates[k];
                if ((k == 1 && n == lowest) || (k == 2 && n == past)) continue;
                if (ReadsBack(static_cast<double>(c), low, high)) {
                    out = Make(c, count, e);
                    return true;
                }
            }
        }
        return false;
    }

private:
    static constexpr int kExact = 22;  // 10^22 is the largest power of ten a double holds exactly
    static constexpr double kPow10d[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    static constexpr std::uint64_t kPow10[] = {1,       10,       100,       1000,       10000,      100000,
                                               1000000, 10000000, 100000000, 1000000000, 10000000000};

    // value × 10^power with one rounding, and how it compares with the exact product.
    struct Scaled {
        double value = 0, rounded = 0, scale = 1;
        bool up = true;  // multiplied by scale (else divided)

        bool Of(double v, int power) {
            if (power > kExact || power < -kExact) return false;
            value = v;
            up = power >= 0;
            scale = kPow10d[up ? power : -power];
            rounded = up ? v * scale : v / scale;
            return true;
        }
        // The sign of n - (the exact product).
        int Compare(double n) const {
            if (n != rounded) return n < rounded ? -1 : 1;
            // The exact product minus rounded, in sign: fma leaves no rounding of its own.
            const double error = up ? std::fma(value, scale, -rounded) : std::fma(-rounded, scale, value);
            return error > 0 ? -1 : error < 0 ? 1 : 0;
        }
    };

    bool ReadsBack(double n, const Scaled& low, const Scaled& high) const {
        const int aboveLow = low.Compare(n), belowHigh = high.Compare(n);
        if (aboveLow < 0 || belowHigh > 0) return false;
        if (aboveLow == 0 || belowHigh == 0) return evenBits_;  // a midpoint reads as the even float
        return true;
    }

    static Decimal Make(std::uint64_t digits, int count, int e) {
        Decimal d;
        d.digits = digits;
        d.count = count;
        d.exponent = e;
        if (digits == kPow10[count]) {  // rounded up to the next power of ten
            d.digits = kPow10[count - 1];
            ++d.exponent;
        }
        return d;
    }

    // e with 10^e <= v < 10^(e+1).
    bool FirstDigitPower(int& e) const {
        e = static_cast<int>(std::floor(std::log10(static_cast<double>(v_))));
        for (int attempt = 0; attempt < 3; ++attempt) {
            Scaled x;
            if (!x.Of(v_, -e)) return false;
            if (x.Compare(1) > 0) {
                --e;
            } else if (x.Compare(10) <= 0) {
                ++e;
            } else {
                return true;
            }
        }
        return false;
    }

    float v_;
    double low_, high_;  // the midpoints to the floats either side
    bool evenBits_;
};

template <class F>
Decimal Shortest(F v) {
    if constexpr (std::is_same_v<F, float>) {
        Decimal d;
        if (FastFloat(v).Shortest(d)) return d;
    }
    return ShortestSlow(v);
}

// The shorter of the fixed and the scientific forms, fixed on a tie, as std::to_chars does. A
// whole number in fixed form shows its exact digits (printf's "%.0f"), not the shortest ones
// padded with zeros. Writes at most kLongest characters to out and returns how many.
constexpr int kLongest = 400;  // the largest double has 309 digits

template <class F>
int Layout(F v, const Decimal& d, char* out) {
    char digits[24];
    int n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, d.digits).ptr - digits);
    while (n > 1 && digits[n - 1] == '0') --n;
    const int e = d.exponent, magnitude = e < 0 ? -e : e;
    const int scientificSize = n + (n > 1 ? 1 : 0) + 2 + (magnitude < 100 ? 2 : 3);

    if (e < 0) {
        const int fixedSize = 2 + (-e - 1) + n;
        if (fixedSize <= scientificSize) {
            out[0] = '0';
            out[1] = '.';
            std::memset(out + 2, '0', static_cast<std::size_t>(-e - 1));
            std::memcpy(out + 1 - e, digits, static_cast<std::size_t>(n));
            return fixedSize;
        }
    } else if (n <= e + 1) {
        char whole[kLongest];
        int size;
        if (v < 18446744073709551616.0) {  // 2^64: the exact digits of a whole number
            size = static_cast<int>(
                std::to_chars(whole, whole + sizeof whole, static_cast<std::uint64_t>(v)).ptr - whole);
        } else {
            size = std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
        }
        if (size <= scientificSize) {
            std::memcpy(out, whole, static_cast<std::size_t>(size));
            return size;
        }
    } else {
        const int fixedSize = n + 1;
        if (fixedSize <= scientificSize) {
            std::memcpy(out, digits, static_cast<std::size_t>(e + 1));
            out[e + 1] = '.';
            std::memcpy(out + e + 2, digits + e + 1, static_cast<std::size_t>(n - e - 1));
            return fixedSize;
        }
    }

    char* p = out;
    *p++ = digits[0];
    if (n > 1) {
        *p++ = '.';
        std::memcpy(p, digits + 1, static_cast<std::size_t>(n - 1));
        p += n - 1;
    }
    *p++ = 'e';
    *p++ = e < 0 ? '-' : '+';
    if (magnitude < 10) *p++ = '0';
    p = std::to_chars(p, p + 4, magnitude).ptr;
    return static_cast<int>(p - out);
}

// The text of v into out (kLongest + 1 characters at least); returns its length.
template <class F>
int Text(F v, char* out) {
    int size = 0;
    if (std::signbit(v)) out[size++] = '-';
    if (std::isnan(v)) {
        std::memcpy(out + size, "nan", 3);
        return size + 3;
    }
    if (std::isinf(v)) {
        std::memcpy(out + size, "inf", 3);
        return size + 3;
    }
    if (v == 0) {
        out[size] = '0';
        return size + 1;
    }
    const F magnitude = std::fabs(v);
    return size + Layout(magnitude, Shortest(magnitude), out + size);
}

template <class F>
std::string Text(F v) {
    char buf[kLongest + 1];
    return std::string(buf, static_cast<std::size_t>(Text(v, buf)));
}

template <class F>
std::to_chars_result Write(char* first, char* last, F v) {
    char buf[kLongest + 1];
    const int size = Text(v, buf);
    if (last - first < size) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, static_cast<std::size_t>(size));
    return {first + size, std::errc()};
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
