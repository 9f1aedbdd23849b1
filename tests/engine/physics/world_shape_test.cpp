#include <gtest/gtest.h>

#include "engine/physics/world_shape.h"

using namespace eng;

namespace {

WorldShape Ball(Vector3 c, float r) {
    return {c, c, r};
}
WorldShape Cube(Vector3 lo, Vector3 hi) {
    return {lo, hi, 0};
}

TEST(WorldShapeTest, SweptTestsFollowThePathNotItsBoundingBox) {
    // A unit square with its corner at (1, 1); balls of radius 0.5 travel along x + y = c, from
    // (c + 2, -2) to (-2, c + 2): the box of every path covers the square, but only paths passing
    // the corner closer than 0.5 (c > 2 - 0.5 * sqrt 2 ≈ 1.293) touch it.
    const WorldShape square = Cube({1, 1, -1}, {2, 2, 1});
    struct Case {
        float c;
        bool hit;
    };
    for (Case k : {Case{0.5f, false}, Case{1.25f, false}, Case{1.33f, true}, Case{2.0f, true}}) {
        Vector3 from{k.c + 2, -2, 0}, to{-2, k.c + 2, 0};
        EXPECT_EQ(SweptOverlaps(Ball(to, 0.5f), to - from, square), k.hit) << "c = " << k.c;
        EXPECT_EQ(SweptOverlaps(square.Moved(from - to), from - to, Ball(from, 0.5f)), k.hit)
            << "either side may move";
    }
    // Boxes: sliding past a corner diagonally misses; through the middle hits.
    const WorldShape mover = Cube({-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f});
    EXPECT_FALSE(SweptOverlaps(mover.Moved({-1.5f, 3, 0}), {-5, 5, 0}, square));
    EXPECT_TRUE(SweptOverlaps(mover.Moved({0, 3, 0}), {-3, 3, 0}, square));
    EXPECT_FALSE(SweptOverlaps(mover.Moved({0, 3, 0}), {-0.1f, 0.1f, 0}, square)) << "stops short";
}

TEST(WorldShapeTest, OverlapIsCoreDistanceAgainstBothRadii) {
    const WorldShape segment{{0, -1, 0}, {0, 1, 0}, 0.5f};  // a capsule 3 tall
    EXPECT_TRUE(Overlaps(segment, Ball({0.9f, 0, 0}, 0.5f)));
    EXPECT_FALSE(Overlaps(segment, Ball({0, 2.0f, 0.8f}, 0.5f))) << "past the rounded end: 1.28 apart";
    EXPECT_TRUE(Overlaps(segment, Ball({0, 1.6f, 0.6f}, 0.5f)));
    EXPECT_FALSE(Overlaps(Cube({0, 0, 0}, {1, 1, 1}), Cube({1, 0, 0}, {2, 1, 1}))) << "faces touching";
    EXPECT_TRUE(Overlaps(Cube({0, 0, 0}, {1, 1, 1}), Cube({1, 0, 0}, {2, 1, 1}), true));
}

}  // namespace
