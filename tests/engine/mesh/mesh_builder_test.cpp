// The mesh generators: every solid they make is closed, faces outwards and holds the volume its
// sizes say; outlines of either winding, convex or not, are filled exactly.
#include <gtest/gtest.h>

#include "engine/mesh/mesh_builder.h"

#include <cmath>
#include <map>
#include <tuple>

namespace {

using eng::Mesh;
using eng::MeshBuilder;
using eng::Vector2;
using eng::Vector3;

constexpr float kPi = eng::Mathf::PI;

Vector3 Pos(const Mesh& m, int i) {
    const eng::MeshVertex& v = m.vertices[static_cast<std::size_t>(i)];
    return {v.px, v.py, v.pz};
}

// The signed volume: positive only when every triangle winds counter-clockwise seen from outside.
float Volume(const Mesh& m) {
    // Each triangle and the origin span a tetrahedron of volume a · (b × c) / 6, negative where
    // the face looks towards the origin. On a closed mesh the parts outside the solid cancel, so
    // the result does not depend on where the mesh lies.
    double v = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vector3 a = Pos(m, m.indices[t]), b = Pos(m, m.indices[t + 1]), c = Pos(m, m.indices[t + 2]);
        v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

// Edges counted by where their ends are (seams repeat vertices): a closed surface uses each edge
// once in each direction.
int OpenEdges(const Mesh& m) {
    // Positions are rounded to a grid of 0.0001, so repeated seam vertices that differ by a tiny
    // float error usually share a key: 0.50004 and 0.5 both give 5000.
    auto key = [&](int i) {
        Vector3 p = Pos(m, i);
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            auto a = key(m.indices[t + k]), b = key(m.indices[t + (k + 1) % 3]);
            // Two neighbours that wind alike run along their common edge in opposite directions,
            // so both entries return to 0. A border edge leaves +1 and -1 and so counts twice: one
            // missing triangle gives 6. A side collapsed to a point adds and subtracts on the same
            // entry.
            edges[{a, b}] += 1;
            edges[{b, a}] -= 1;
        }
    int open = 0;
    for (auto& [edge, count] : edges) open += count != 0;
    return open;
}

// Triangles whose vertex normals point against their own face.
int InsideOut(const Mesh& m) {
    int bad = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vector3 a = Pos(m, m.indices[t]), b = Pos(m, m.indices[t + 1]), c = Pos(m, m.indices[t + 2]);
        // Left unnormalized because just the sign of the dot product matters. A triangle without
        // area gives a zero vector and is never counted.
        Vector3 face = Vector3::Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) {
            const eng::MeshVertex& v = m.vertices[m.indices[t + k]];
            // Counted per corner, so one wrong triangle can add up to 3.
            if (Vector3::Dot(face, {v.nx, v.ny, v.nz}) < 0) ++bad;
        }
    }
    return bad;
}

TEST(MeshBuilder, SolidsAreClosedFaceOutwardsAndHoldTheirVolume) {
    const eng::Surface s{};
    const std::vector<Vector2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // area 3, not convex
    std::vector<Vector2> ellClockwise(ell.rbegin(), ell.rend());
    struct Case {
        const char* name;
        Mesh mesh;
        float volume;
        float tolerance;  // share of the volume
    };
    // Sizes are diameters: the cylinder is pi * 1^2 * 3, and the tube adds two half-sphere ends,
    // together pi / 6, to its length of 4. The rounded box comes to about 7.80 with a tolerance of
    // about 0.12, so a sharp box of 8 would fail. Mirroring by -1 reverses the winding, so unless
    // the builder turns the triangles back the volume comes out as -1.5.
    const Case cases[] = {
        {"cylinder", MeshBuilder().Cylinder(2, 3, 32, s).Take(), kPi * 3, 0.02f},
        {"sphere", MeshBuilder().Sphere(2, 32, s).Take(), 4 * kPi / 3, 0.04f},
        {"sharp box", MeshBuilder().RoundedBox({1, 2, 3}, 0, s).Take(), 6, 1e-4f},
        // Rounding takes off each of the 12 edges r^2 (1 - pi/4) a unit and each corner r^3 (1 - pi/6).
        {"rounded box", MeshBuilder().RoundedBox({2, 2, 2}, 0.2f, s).Take(),
         8 - 3 * 4 * 1.6f * 0.04f * (1 - kPi / 4) - 8 * 0.008f * (1 - kPi / 6), 0.015f},
        {"extruded L", MeshBuilder().Extrude(ell, 0.5f, s).Take(), 1.5f, 1e-4f},
        {"extruded L, clockwise", MeshBuilder().Extrude(ellClockwise, 0.5f, s).Take(), 1.5f, 1e-4f},
        {"faceted lathe", MeshBuilder().Lathe({{0, -1}, {1, 0}, {0, 1}}, 4, s, {}, true).Take(), 2 * 2.0f / 3,
         1e-3f},  // two square pyramids of base 2 (diagonal 2) and height 1
        {"tube", MeshBuilder().Tube({{0, 0}, {4, 0}}, 1, 24, s).Take(), kPi * 0.25f * 4 + 4 * kPi / 24,
         0.03f},
        {"mirrored part", MeshBuilder().Extrude(ell, 0.5f, s, {{}, {}, {-1, 1, 1}}).Take(), 1.5f, 1e-4f},
        {"turned part",
         MeshBuilder()
             .RoundedBox({1, 2, 3}, 0, s, {{5, 0, 0}, eng::Quaternion::Euler(30, 60, 10), {1, 1, 1}})
             .Take(),
         6, 1e-3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty mesh has no open edges and no wrong normals, so it would pass the next two
        // checks.
        ASSERT_FALSE(c.mesh.indices.empty());
        EXPECT_EQ(OpenEdges(c.mesh), 0);
        EXPECT_EQ(InsideOut(c.mesh), 0);
        EXPECT_NEAR(Volume(c.mesh), c.volume, c.volume * c.tolerance);
    }
}

TEST(MeshBuilder, PartsKeepTheirOwnSurfaceAndAppendKeepsBoth) {
    MeshBuilder b;
    b.RoundedBox({1, 1, 1}, 0.1f, {{1, 0, 0, 1}, 0.5f, 0, 0});
    // Taken before the sphere is added, so it is the index of the sphere's first vertex. The
    // checks on it below rely on parts being stored in the order they were added.
    const std::size_t first = b.mesh().vertices.size();
    // Three units to the side, the sphere spans x 2.5 to 3.5 and the box ends at 0.5, so the parts
    // share no edges.
    b.Sphere(1, 12, {{0, 0, 1, 1}, 0, 1, 0.25f}, {{3, 0, 0}, {}, {1, 1, 1}});
    Mesh two = MeshBuilder().Append(b.mesh()).Append(b.mesh(), {{0, 5, 0}, {}, {1, 1, 1}}).Take();
    ASSERT_EQ(two.vertices.size(), 2 * b.mesh().vertices.size());
    EXPECT_EQ(two.vertices[0].r, 1);
    EXPECT_EQ(two.vertices[0].shine, 0.5f);
    EXPECT_EQ(two.vertices[first].b, 1);
    EXPECT_EQ(two.vertices[first].glow, 1);
    EXPECT_EQ(two.vertices[first].rim, 0.25f);
    EXPECT_NEAR(Volume(two), 2 * Volume(b.mesh()), 1e-3f);
    EXPECT_EQ(OpenEdges(two), 0);
}

TEST(Triangulate, FillsSimpleOutlinesOfEitherWinding) {
    // Absolute areas, so the winding of the triangles does not matter and a flipped one cannot
    // cancel another. A triangle spilling outside the outline makes the sum too large, a gap too
    // small.
    auto area = [](const std::vector<Vector2>& p, const std::vector<int>& tris) {
        float a = 0;
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            Vector2 u = p[tris[t]], v = p[tris[t + 1]], w = p[tris[t + 2]];
            a += std::fabs((v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x)) / 2;
        }
        return a;
    };
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 ? 0.4f : 1.0f, a = kPi * i / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // Ten triangles from the centre, each with sides 1 and 0.4 and an angle of 36 degrees between
    // them: about 1.176 in all.
    const float starArea = 10 * 0.5f * 1.0f * 0.4f * std::sin(kPi / 5);
    // A 3 by 3 square less a notch 1 wide and 2 deep: 9 - 2 = 7.
    const std::vector<Vector2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    struct Case {
        std::vector<Vector2> outline;
        float area;
    } cases[] = {
        {star, starArea}, {{star.rbegin(), star.rend()}, starArea}, {u, 7}, {{u.rbegin(), u.rend()}, 7}};
    for (const Case& c : cases) {
        std::vector<int> tris = eng::Triangulate(c.outline);
        // A simple outline of n points splits into n - 2 triangles: the star's 10 points give 8,
        // so 24 indices.
        EXPECT_EQ(tris.size(), 3 * (c.outline.size() - 2));
        EXPECT_NEAR(area(c.outline, tris), c.area, 1e-4f);
    }
    EXPECT_TRUE(eng::Triangulate({{0, 0}, {1, 1}}).empty());
}

TEST(MeshLibrary, BuildsEachMeshOnceOnFirstUseAndKeepsTheFirstBuilderOfAName) {
    // Static because the builder lambda captures nothing and still has to reach the counter.
    static int builds = 0;
    const int id = eng::MeshLibrary::Register("test.once", [] {
        ++builds;
        return MeshBuilder().Sphere(1, 8, {}).Take();
    });
    EXPECT_EQ(builds, 0) << "registering builds nothing";
    // The second builder returns an empty mesh, so the non-empty checks below also show that the
    // first one was kept.
    EXPECT_EQ(eng::MeshLibrary::Register("test.once", [] { return Mesh{}; }), id);
    EXPECT_EQ(eng::MeshLibrary::Find("test.once"), id);
    EXPECT_EQ(eng::MeshLibrary::Name(id), "test.once");
    EXPECT_FALSE(eng::MeshLibrary::Get(id).vertices.empty());
    EXPECT_FALSE(eng::MeshLibrary::Get(id).vertices.empty());
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(eng::MeshLibrary::Find("test.none"), -1);
    // Find's -1 for an unknown name can go straight into Get, which answers an id outside the
    // range with an empty mesh.
    EXPECT_TRUE(eng::MeshLibrary::Get(-1).vertices.empty());
    EXPECT_TRUE(eng::MeshLibrary::Get(eng::MeshLibrary::Count()).indices.empty());
}

// A released mesh (the renderer has it on the GPU) keeps its bounds without a build and is built
// again, the same, when it is asked for (a lost GL context).
TEST(MeshLibrary, AReleasedMeshKeepsItsBoundsAndIsBuiltAgainWhenAskedFor) {
    static int builds = 0;
    const int id = eng::MeshLibrary::Register("test.release", [] {
        ++builds;
        return MeshBuilder().RoundedBox({2, 4, 6}, 0.1f, {}).Take();
    });
    // This first Get is build 1. Only the count is kept, so nothing here refers to the mesh once
    // it is released.
    const size_t vertices = eng::MeshLibrary::Get(id).vertices.size();
    eng::MeshLibrary::Release(id);
    float low[3], high[3];
    eng::MeshLibrary::Bounds(id, low, high);
    EXPECT_EQ(builds, 1);
    // Rounding the edges does not shrink the box: its y extent is still the full 4.
    EXPECT_FLOAT_EQ(high[1] - low[1], 4);
    // This Get has to build again, which takes the counter to 2.
    EXPECT_EQ(eng::MeshLibrary::Get(id).vertices.size(), vertices);
    EXPECT_EQ(builds, 2);
    eng::MeshLibrary::Release(-1);  // an unknown id is no fault
}

}  // namespace
