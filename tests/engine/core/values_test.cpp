// The small value services of the core: the game's number formats, the seeded random source and
// the transform hierarchy's composition.
#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/text/number_format.h"
#include "tests/engine/core/engine_fixture.h"

using namespace eng;

namespace {

// Ties separate the two functions: 3.5 gives 4 in both, but 2.5 gives 2 from RoundHalfEven and "3"
// from FormatF0, which goes away from zero.
TEST(NumberFormat, TheThreeFormats) {
    struct {
        double v;
        int even;
        const char* f0;
    } rows[] = {{2.5, 2, "3"},    {3.5, 4, "4"},  {2.6, 3, "3"},
                {-2.5, -2, "-3"}, {0.49, 0, "0"}, {-0.4, 0, "0"}};
    for (auto& r : rows) {
        EXPECT_EQ(RoundHalfEven(r.v), r.even) << r.v;
        EXPECT_EQ(FormatF0(r.v), r.f0) << r.v;
    }
    // The map sorts its float keys, so the rows are checked in ascending order, from -1.25 up to
    // 1e20.
    std::map<float, std::string> general{{5.0f, "5"},       {7.5f, "7.5"},     {0.1f, "0.1"},
                                         {30.0f, "30"},     {-1.25f, "-1.25"}, {1234567.0f, "1234567"},
                                         {0.001f, "0.001"}, {1e20f, "1E+20"}};
    for (auto& [v, s] : general) EXPECT_EQ(FormatGeneral(v), s);
}

TEST(RandomSourceTest, RangeRulesAndReplay) {
    RandomSource r(42);
    bool sawLo = false, sawHiMinus1 = false;
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawLo |= v == 3;
        sawHiMinus1 |= v == 6;
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // Seeing 6 shows that the highest allowed int is really reachable, which the bounds checks in
    // the loop alone would not.
    EXPECT_TRUE(sawLo && sawHiMinus1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // The upper end lies below the lower one here, and the lower one is returned.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
    // Replay depends on the seed alone: two sources seeded with 7 must agree on every one of the
    // 100 draws.
    RandomSource a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

// Both ends of the float range come up: lo from the smallest draw, hi itself from the largest
// (one draw in 2^24), and nothing ever lies beyond either, whichever way round and however far
// from zero the range is.
TEST(RandomSourceTest, FloatRangeReachesBothEndsAndNeverPassesThem) {
    struct {
        float lo, hi;
    } ranges[] = {{0.0f, 1.0f}, {-3.5f, 12.25f}, {10.0f, -10.0f}, {1e6f, 1e6f + 64.0f}};
    RandomSource r(9);
    bool sawLo = false, sawHi = false;
    // The largest draw comes after 2^24 draws on average; this seed's well within 2^27.
    for (int i = 0; i < (1 << 27) && !(sawLo && sawHi); ++i) {
        const RandomSource before = r;
        const std::uint32_t top24 = r.NextU32() >> 8;
        const bool hi = top24 == (1u << 24) - 1, lo = top24 == 0;
        if (!hi && !lo && i % 4096 != 0) continue;
        sawHi |= hi, sawLo |= lo;
        for (const auto& range : ranges) {
            RandomSource again = before;  // the same draw through each range
            const float v = again.Range(range.lo, range.hi);
            ASSERT_GE(v, std::min(range.lo, range.hi)) << "draw " << i;
            ASSERT_LE(v, std::max(range.lo, range.hi)) << "draw " << i;
            if (hi) {
                EXPECT_EQ(v, range.hi) << "the largest draw gives hi itself";
            }
            if (lo) {
                EXPECT_EQ(v, range.lo) << "the smallest draw gives lo itself";
            }
        }
    }
    EXPECT_TRUE(sawHi) << "the largest draw never came";
    EXPECT_TRUE(sawLo) << "the smallest draw never came";
}

// Every random float the game draws comes from here: the first of seed 1, as they must stay.
TEST(RandomSourceTest, SeedOneFloatsAreTheseExactly) {
    RandomSource r(1);
    for (float expected : {0.312343329f, 0.955984354f, 0.404005498f, 0.52206248f})
        EXPECT_EQ(r.Value(), expected);
}

TEST_F(EngineTest, TransformHierarchyComposesPositions) {
    auto& parent = GameObject::Create("p");
    parent.transform().SetLocalPosition({0, 0, 10});
    auto& child = GameObject::Create("c");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(child.transform().position(), Vector3(1, 0, 10));
    // Turning the parent moves the child without touching its local position: local x now points
    // along -z, giving z = 10 - 1.
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.z, 9, 1e-5);
    // The parent is still turned and offset, so this only reads back as 5 if the world position is
    // converted to a matching local one.
    child.transform().SetPosition({5, 5, 5});
    EXPECT_NEAR(child.transform().position().x, 5, 1e-4);
    EXPECT_NEAR(child.transform().position().z, 5, 1e-4);
}

}  // namespace
