#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/math/math.h"
#include "engine/text/float_chars.h"

using namespace eng;

namespace {

template <class F>
std::string Written(F v) {
    char buf[64];
    auto res = ToChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(res.ec, std::errc());
    return std::string(buf, res.ptr);
}

TEST(FloatChars, WritesTheShortestTextInTheShorterOfFixedAndScientific) {
    struct {
        float v;
        const char* text;
    } rows[] = {{5.0f, "5"},
                {7.5f, "7.5"},
                {0.1f, "0.1"},
                {-0.0f, "-0"},
                {1e20f, "1e+20"},
                {1e-5f, "1e-05"},
                {0.001f, "0.001"},  // a tie goes to fixed
                {0.0001f, "1e-04"},
                {123456.0f, "123456"},
                {43181170688.0f, "43181170688"},  // a whole number shows its exact digits
                {3.4028235e38f, "3.4028235e+38"},
                {1.17549435e-38f, "1.1754944e-38"},
                {1e-45f, "1e-45"},
                {INFINITY, "inf"},
                {-INFINITY, "-inf"},
                {NAN, "nan"}};
    for (auto& r : rows) EXPECT_EQ(Written(r.v), r.text) << r.text;
    EXPECT_EQ(Written(0.1), "0.1");
    EXPECT_EQ(Written(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(Written(1e300), "1e+300");
    char small[3];
    EXPECT_EQ(ToChars(small, small + sizeof small, 1.25f).ec, std::errc::value_too_large);
}

// Every value reads back to the same bits, on random bit patterns and around powers of two,
// where the values that read back reach further on one side; where this library has the
// standard forms, the text is theirs character for character.
TEST(FloatChars, RandomValuesReadBackExactlyAndMatchTheStandardLibrary) {
    std::mt19937_64 rng(20260101);
    auto check = [](auto v) {
        using F = decltype(v);
        if (!std::isfinite(v)) return;
        char buf[64];
        auto w = ToChars(buf, buf + sizeof buf, v);
        F back{};
        auto r = FromChars(buf, w.ptr, back);
        ASSERT_EQ(r.ec, std::errc()) << std::string(buf, w.ptr);
        ASSERT_EQ(r.ptr, w.ptr);
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << std::string(buf, w.ptr);
#if defined(__cpp_lib_to_chars)
        char ref[64];
        auto s = std::to_chars(ref, ref + sizeof ref, v);
        ASSERT_EQ(std::string(buf, w.ptr), std::string(ref, s.ptr));
#endif
    };
    for (int i = 0; i < 50000; ++i) {
        std::uint64_t bits = rng();
        float f;
        std::uint32_t low = static_cast<std::uint32_t>(bits);
        std::memcpy(&f, &low, sizeof f);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        check(f);
        check(d);
        check(static_cast<float>(bits % 100000) / 100);
    }
    // Whole numbers, halves and quarters land exactly on rounding ties and on the midpoints
    // between floats.
    for (int i = 0; i < 40000; ++i) {
        check(static_cast<float>(i));
        check(static_cast<float>(i) * 0.25f);
        check(static_cast<float>(i) * 1024.0f + 2.0f);
    }
    // Runs of neighbouring floats where the spacing of short decimals exceeds a float's: there
    // the nearest short decimal can sit exactly halfway to the next float.
    for (std::uint32_t start : {0x4c000000u, 0x4e800000u, 0x2a000000u}) {
        for (std::uint32_t bits = start; bits < start + 100000; ++bits) {
            float f;
            std::memcpy(&f, &bits, sizeof f);
            check(f);
        }
    }
    for (std::uint32_t e = 1; e < 255; ++e)
        for (std::uint32_t m : {0u, 1u, 0x7fffffu}) {
            std::uint32_t bits = e << 23 | m;
            float f;
            std::memcpy(&f, &bits, sizeof f);
            check(f);
        }
}

TEST(FloatChars, ReadsLikeTheStandardGeneralFormat) {
    struct {
        const char* text;
        std::size_t used;  // characters taken
        std::errc ec;
        float value;  // when ec is success
    } rows[] = {{"2.5", 3, std::errc(), 2.5f},
                {"-0.125x", 6, std::errc(), -0.125f},
                {".5", 2, std::errc(), 0.5f},
                {"5.", 2, std::errc(), 5.0f},
                {"1e3", 3, std::errc(), 1000.0f},
                {"1E-2", 4, std::errc(), 0.01f},
                {"1e", 1, std::errc(), 1.0f},  // an exponent without digits is not part of it
                {"1e+", 1, std::errc(), 1.0f},
                {"0x10", 1, std::errc(), 0.0f},  // no hex
                {"1e-40", 5, std::errc(), 1e-40f},
                {"Infinity", 8, std::errc(), INFINITY},
                {"-inf", 4, std::errc(), -INFINITY},
                {"+1", 0, std::errc::invalid_argument, 0},
                {" 1", 0, std::errc::invalid_argument, 0},
                {".", 0, std::errc::invalid_argument, 0},
                {"-", 0, std::errc::invalid_argument, 0},
                {"", 0, std::errc::invalid_argument, 0},
                {"1e39", 4, std::errc::result_out_of_range, 0},
                {"1e-50", 5, std::errc::result_out_of_range, 0}};
    for (auto& r : rows) {
        SCOPED_TRACE(r.text);
        float v = 42;
        auto res = FromChars(r.text, r.text + std::strlen(r.text), v);
        EXPECT_EQ(res.ec, r.ec);
        EXPECT_EQ(static_cast<std::size_t>(res.ptr - r.text), r.used);
        EXPECT_EQ(v, r.ec == std::errc() ? r.value : 42.0f);  // untouched on failure
    }
    float nan = 0;
    const char* text = "nan(123)";
    auto res = FromChars(text, text + 8, nan);
    EXPECT_EQ(res.ptr, text + 8);
    EXPECT_TRUE(std::isnan(nan));
    double big = 0;
    text = "1e300";
    EXPECT_EQ(FromChars(text, text + 5, big).ec, std::errc());
    EXPECT_EQ(big, 1e300);
}

// Correctly rounded on the angles a game uses, in every quadrant and for negative angles; the
// C library's own differ from this in the last bit on about one angle in a hundred.
TEST(MathfTrig, SinAndCosAreCorrectlyRoundedInEveryQuadrant) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(-50.0f, 50.0f);
    for (int i = 0; i < 100000; ++i) {
        float x = angle(rng);
        ASSERT_EQ(Mathf::Sin(x), static_cast<float>(std::sin(static_cast<long double>(x)))) << x;
        ASSERT_EQ(Mathf::Cos(x), static_cast<float>(std::cos(static_cast<long double>(x)))) << x;
    }
    EXPECT_EQ(Mathf::Sin(0.0f), 0.0f);
    EXPECT_EQ(Mathf::Cos(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(Mathf::Sin(INFINITY)));
    EXPECT_TRUE(std::isnan(Mathf::Cos(NAN)));
    Quaternion q = Quaternion::Euler(0, 90, 0);
    Vector3 v = q * Vector3::forward();
    EXPECT_NEAR(v.x, 1.0f, 1e-6f);
    EXPECT_NEAR(v.z, 0.0f, 1e-6f);
}

// Euler skips the sine and cosine of a zero angle: the turn must come out bit for bit as if it
// had worked them out (so no position anywhere moves by the shortcut).
TEST(MathfTrig, EulerWithZeroAnglesGivesTheBitsOfTheFullProduct) {
    auto longWay = [](float ex, float ey, float ez) {
        auto axis = [](float ax, float ay, float az, float deg) {
            float h = deg * (Mathf::PI / 180.0f) * 0.5f, s = Mathf::Sin(h);
            return Quaternion{ax * s, ay * s, az * s, Mathf::Cos(h)};
        };
        return axis(0, 1, 0, ey) * axis(1, 0, 0, ex) * axis(0, 0, 1, ez);
    };
    const float angles[] = {0.0f, -0.0f, 12.5f, -37.0f, 90.0f, 180.0f, -720.25f};
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                Quaternion a = Quaternion::Euler(x, y, z), b = longWay(x, y, z);
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << x << " " << y << " " << z;
            }
}

}  // namespace
