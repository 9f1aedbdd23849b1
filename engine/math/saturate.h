#pragma once
// Sums of 32-bit balances and counters that stop at the ends of the range instead of wrapping:
// 2,147,483,647 coins plus a run's coins is still 2,147,483,647.
#include <cstdint>
#include <limits>

namespace eng {

constexpr int SaturatingAdd(int a, std::int64_t b) {
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// A double or float count (a run's coins) as an int, saturating; NaN reads as 0.
constexpr int SaturatingInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace eng
