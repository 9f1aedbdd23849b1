#include "engine/math/math.h"

#include <cmath>
#include <limits>

namespace eng::Mathf {

namespace {

// π/2 in two parts: the first has its low bits zero, so k × kHalfPiHigh is exact for every
// quadrant count a float angle can have, and the reduction loses nothing that shows in a float.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Taylor series on [-π/4, π/4], to well past float precision (the next term is below 1e-16).
double SinNear(double r) {
    const double r2 = r * r;
    return r * (1 + r2 * (-1.0 / 6 +
                          r2 * (1.0 / 120 +
                                r2 * (-1.0 / 5040 +
                                      r2 * (1.0 / 362880 +
                                            r2 * (-1.0 / 39916800 +
                                                  r2 * (1.0 / 6227020800 + r2 * (-1.0 / 1307674368000))))))));
}

double CosNear(double r) {
    const double r2 = r * r;
    return 1 + r2 * (-1.0 / 2 +
                     r2 * (1.0 / 24 +
                           r2 * (-1.0 / 720 +
                                 r2 * (1.0 / 40320 +
                                       r2 * (-1.0 / 3628800 +
                                             r2 * (1.0 / 479001600 + r2 * (-1.0 / 87178291200 +
                                                                           r2 * (1.0 / 20922789888000))))))));
}

// sin(x + quarter × π/2) from the reduced angle.
float Quadrant(double r, long long quarter, bool cosine) {
    int q = static_cast<int>(((quarter % 4) + 4) % 4) + (cosine ? 1 : 0);
    switch (q & 3) {
        case 0:
            return static_cast<float>(SinNear(r));
        case 1:
            return static_cast<float>(CosNear(r));
        case 2:
            return static_cast<float>(-SinNear(r));
        default:
            return static_cast<float>(-CosNear(r));
    }
}

float SinOrCos(float radians, bool cosine) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    const double x = radians;
    const double k = std::nearbyint(x * kTwoOverPi);
    const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    return Quadrant(r, static_cast<long long>(k), cosine);
}

}  // namespace

float Sin(float radians) {
    return SinOrCos(radians, false);
}

float Cos(float radians) {
    return SinOrCos(radians, true);
}

}  // namespace eng::Mathf
