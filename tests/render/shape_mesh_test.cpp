#include "render/shape_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

using render::ShapeKind;
using render::ShapeMesh;
using render::Vec3;

namespace {

std::string KindName(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Box:
            return "Box";
        case ShapeKind::Sphere:
            return "Sphere";
        case ShapeKind::Cylinder:
            return "Cylinder";
        case ShapeKind::Capsule:
            return "Capsule";
        case ShapeKind::Mesh:
            return "Mesh";
    }
    return "Shape" + std::to_string(static_cast<int>(kind));
}

std::string DetailName(ShapeMesh::Detail detail) {
    switch (detail) {
        case ShapeMesh::Detail::Tiny:
            return "Tiny";
        case ShapeMesh::Detail::Coarse:
            return "Coarse";
        case ShapeMesh::Detail::Fine:
            return "Fine";
    }
    return "Detail" + std::to_string(static_cast<int>(detail));
}

}  // namespace

// How gtest shows a case's parameters (found next to the types they print).
namespace render {
void PrintTo(ShapeKind kind, std::ostream* os) {
    *os << KindName(kind);
}
void PrintTo(ShapeMesh::Detail detail, std::ostream* os) {
    *os << DetailName(detail);
}
}  // namespace render

namespace {

// Capsule vertices sit on a unit sphere and are pushed apart by the stretch; place them as a
// capsule of height 2 so the side wall has an area.
Vec3 Placed(const render::ShapeVertex& v) {
    return {v.px, v.py + v.stretch * 0.5f, v.pz};
}

using Detail = ShapeMesh::Detail;
class ShapeMeshTest : public ::testing::TestWithParam<std::tuple<ShapeKind, Detail>> {
protected:
    ShapeMesh Mesh() const { return ShapeMesh::Build(std::get<0>(GetParam()), std::get<1>(GetParam())); }
};

TEST_P(ShapeMeshTest, FitsTheUnitCubeWithUnitNormals) {
    ShapeMesh m = Mesh();
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    float maxX = 0, maxY = 0;
    for (const auto& v : m.vertices) {
        EXPECT_LE(std::fabs(v.px), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(v.py), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(v.pz), 0.5f + 1e-5f);
        EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-4f);
        maxX = std::max(maxX, std::fabs(v.px));
        maxY = std::max(maxY, std::fabs(v.py));
    }
    EXPECT_NEAR(maxX, 0.5f, 1e-4f);  // fills the cube, so size means full extents
    EXPECT_NEAR(maxY, 0.5f, 1e-4f);
    for (uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
}

// Culling keeps front faces only: every triangle must face outwards, and the surface must be
// closed or the far side shows through the holes.
TEST_P(ShapeMeshTest, TrianglesFaceOutwardsAndCloseTheSurface) {
    ShapeMesh m = Mesh();
    using Key = std::tuple<long, long, long>;
    auto key = [](Vec3 p) {
        return Key{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
    };
    std::map<std::pair<Key, Key>, int> directed;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = Placed(m.vertices[m.indices[t]]), b = Placed(m.vertices[m.indices[t + 1]]),
             c = Placed(m.vertices[m.indices[t + 2]]);
        Vec3 centre = (a + b + c) * (1.0f / 3);
        Vec3 face = Vec3::Cross(b - a, c - a);
        ASSERT_GT(face.Length(), 0.0f) << "degenerate triangle " << t / 3;
        // Every shape here is convex around its centre.
        EXPECT_GT(Vec3::Dot(face, centre), 0.0f) << "triangle " << t / 3 << " faces inwards";
        Vec3 corners[3] = {a, b, c};
        for (int e = 0; e < 3; ++e) ++directed[{key(corners[e]), key(corners[(e + 1) % 3])}];
    }
    for (const auto& [edge, n] : directed) {
        EXPECT_EQ(n, 1) << "edge used twice in one direction";
        auto back = directed.find({edge.second, edge.first});
        EXPECT_TRUE(back != directed.end()) << "open edge: the surface has a hole";
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ShapeMeshTest,
                         ::testing::Combine(::testing::Values(ShapeKind::Box, ShapeKind::Sphere,
                                                              ShapeKind::Cylinder, ShapeKind::Capsule),
                                            ::testing::Values(Detail::Tiny, Detail::Coarse, Detail::Fine)),
                         [](const auto& test) {
                             return KindName(std::get<0>(test.param)) + DetailName(std::get<1>(test.param));
                         });

TEST(ShapeMeshDetailTest, FinerMeshesHaveMoreVertices) {
    for (ShapeKind k : {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Cylinder, ShapeKind::Capsule}) {
        EXPECT_GT(ShapeMesh::Build(k, Detail::Fine).vertices.size(),
                  ShapeMesh::Build(k, Detail::Coarse).vertices.size());
        if (k != ShapeKind::Box) {
            EXPECT_GT(ShapeMesh::Build(k, Detail::Coarse).vertices.size(),
                      ShapeMesh::Build(k, Detail::Tiny).vertices.size());
        }
    }
}

TEST(CapsuleFitTest, KeepsCapsRoundAndHeightExact) {
    struct Case {
        Vec3 size;
        Vec3 scale;
        float stretch;
    } cases[] = {
        {{1, 2, 1}, {1, 1, 1}, 0.5f},            // the usual capsule: caps of diameter 1, total 2
        {{0.5f, 3, 1}, {0.5f, 0.5f, 1}, 1.25f},  // the thinner side sets the cap diameter
        {{1, 0.5f, 1}, {1, 1, 1}, 0},            // shorter than wide: a sphere
    };
    for (const Case& c : cases) {
        Vec3 scale;
        float stretch = -1;
        ShapeMesh::CapsuleFit(c.size, scale, stretch);
        EXPECT_FLOAT_EQ(scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(scale.y, c.scale.y);
        EXPECT_FLOAT_EQ(scale.z, c.scale.z);
        EXPECT_FLOAT_EQ(stretch, c.stretch);
    }
}

}  // namespace
