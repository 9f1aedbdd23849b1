/*
 * Builds the unit shapes as vertex and index lists on the CPU. Build picks a builder by kind:
 * boxes are made face by face, spheres and capsules as rings handed to SphereRings, and cylinders
 * as a side wall with two caps. The builders append vertices with Add and then faces through Quad
 * and Triangle, which settles the winding, so corners may be listed in either direction round a
 * face. Indices are 16 bit, so a mesh must stay within 65536 vertices. CapsuleFit gives the scale
 * and stretch that size the capsule mesh for an item.
 */
#include "render/shape_mesh.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Around the y axis and pole to pole, for the tiny, coarse and fine meshes.
constexpr int kSegments[3] = {6, 10, 20};
// Must be even: BuildCapsule splits the rings at n / 2 and needs that ring to be the equator.
constexpr int kRings[3] = {4, 6, 12};

uint16_t Add(ShapeMesh& m, Vec3 p, Vec3 n, float stretch = 0) {
    m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, stretch});
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Adds a triangle wound so its geometric normal agrees with its vertex normals; degenerate
// triangles at the poles are dropped.
void Triangle(ShapeMesh& m, uint16_t a, uint16_t b, uint16_t c) {
    // Stretch counts as height here: both copies of a capsule's equator have the same position,
    // and without it the side wall between them would have no area and be dropped.
    auto pos = [&](uint16_t i) {
        const ShapeVertex& v = m.vertices[i];
        return Vec3{v.px, v.py + v.stretch, v.pz};
    };
    auto nrm = [&](uint16_t i) {
        const ShapeVertex& v = m.vertices[i];
        return Vec3{v.nx, v.ny, v.nz};
    };
    Vec3 face = Vec3::Cross(pos(b) - pos(a), pos(c) - pos(a));
    if (face.Length() < 1e-9f) return;
    Vec3 avg = nrm(a) + nrm(b) + nrm(c);
    // The cross product follows the order of the corners; when it opposes the summed normals,
    // swapping two corners turns the triangle over.
    if (Vec3::Dot(face, avg) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void Quad(ShapeMesh& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    Triangle(m, a, b, c);
    Triangle(m, a, c, d);
}

void BuildBox(ShapeMesh& m, int splitAxis) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    auto splitsAlong = [&](Vec3 dir) {
        // The dot product is 1 or -1 along the split axis and 0 across it, so 0.5 tells them
        // apart. With splitAxis at -1 the first test keeps axes[] from being indexed.
        return splitAxis >= 0 && std::fabs(Vec3::Dot(dir, axes[splitAxis])) > 0.5f ? ShapeMesh::kBoxSplits
                                                                                   : 1;
    };
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 v = Vec3::Cross(n, u);
        Vec3 c = n * 0.5f;
        const int nu = splitsAlong(u), nv = splitsAlong(v);
        uint16_t first = static_cast<uint16_t>(m.vertices.size());
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i)
                Add(m, c + u * (i / float(nu) - 0.5f) + v * (j / float(nv) - 0.5f), n);
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                // A row of the grid holds nu + 1 vertices, so a + nu + 1 is the vertex opposite in
                // the next row. With nu = 8, vertex 10 is joined with 11, 20 and 19.
                uint16_t a = static_cast<uint16_t>(first + j * (nu + 1) + i);
                Quad(m, a, a + 1, static_cast<uint16_t>(a + nu + 2), static_cast<uint16_t>(a + nu + 1));
            }
    }
}

// Rings of a sphere from the top pole down; each ring has kSegments + 1 vertices (a seam).
void SphereRings(ShapeMesh& m, const std::vector<std::pair<float, float>>& rings, int segments) {
    std::vector<uint16_t> starts;
    for (auto [phi, stretch] : rings) {
        starts.push_back(static_cast<uint16_t>(m.vertices.size()));
        // Exact poles, so the triangles that collapse there are recognised and dropped.
        bool pole = phi < 1e-6f || phi > eng::Mathf::PI - 1e-6f;
        float ringRadius = pole ? 0.0f : std::sin(phi),
              height = pole ? (phi < 1 ? 1.0f : -1.0f) : std::cos(phi);
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * eng::Mathf::PI * s / segments;
            Vec3 n{ringRadius * std::cos(theta), height, ringRadius * std::sin(theta)};
            Add(m, n * 0.5f, n, stretch);
        }
    }
    for (size_t r = 0; r + 1 < starts.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            // The last vertex of a ring repeats the place of the first, so s + 1 needs no wrap to
            // 0.
            uint16_t a = starts[r] + s, b = starts[r] + s + 1;
            uint16_t c = starts[r + 1] + s + 1, d = starts[r + 1] + s;
            Quad(m, a, b, c, d);
        }
}

void BuildSphere(ShapeMesh& m, int detail) {
    const int n = kRings[detail];
    std::vector<std::pair<float, float>> rings;
    for (int r = 0; r <= n; ++r) rings.push_back({eng::Mathf::PI * r / n, 0.0f});
    SphereRings(m, rings, kSegments[detail]);
}

void BuildCapsule(ShapeMesh& m, int detail) {
    // The equator appears twice, once per cap; the band between the copies is the side wall.
    const int n = kRings[detail];
    std::vector<std::pair<float, float>> rings;
    // With n = 6 the upper cap takes r = 0..3 and the lower one 3..6; the stretch of +1 and -1
    // parts the two copies of ring 3.
    for (int r = 0; r <= n / 2; ++r) rings.push_back({eng::Mathf::PI * r / n, 1.0f});
    for (int r = n / 2; r <= n; ++r) rings.push_back({eng::Mathf::PI * r / n, -1.0f});
    SphereRings(m, rings, kSegments[detail]);
}

void BuildCylinder(ShapeMesh& m, int detail) {
    const int segments = kSegments[detail];
    std::vector<uint16_t> top, bottom, sideTop, sideBottom;
    for (int s = 0; s <= segments; ++s) {
        float theta = 2 * eng::Mathf::PI * s / segments;
        Vec3 n{std::cos(theta), 0, std::sin(theta)};
        Vec3 rim = n * 0.5f;
        // Rim points are stored once for the wall, with an outward normal, and once for the cap,
        // with an upright one, which keeps the edge between them sharp.
        sideTop.push_back(Add(m, rim + Vec3{0, 0.5f, 0}, n));
        sideBottom.push_back(Add(m, rim - Vec3{0, 0.5f, 0}, n));
        top.push_back(Add(m, rim + Vec3{0, 0.5f, 0}, {0, 1, 0}));
        bottom.push_back(Add(m, rim - Vec3{0, 0.5f, 0}, {0, -1, 0}));
    }
    uint16_t topCentre = Add(m, {0, 0.5f, 0}, {0, 1, 0});
    uint16_t bottomCentre = Add(m, {0, -0.5f, 0}, {0, -1, 0});
    for (int s = 0; s < segments; ++s) {
        Quad(m, sideTop[s], sideTop[s + 1], sideBottom[s + 1], sideBottom[s]);
        Triangle(m, topCentre, top[s], top[s + 1]);
        Triangle(m, bottomCentre, bottom[s], bottom[s + 1]);
    }
}

}  // namespace

ShapeMesh ShapeMesh::SplitBox(int axis) {
    ShapeMesh m;
    BuildBox(m, axis);
    return m;
}

ShapeMesh ShapeMesh::Build(ShapeKind kind, Detail detail) {
    ShapeMesh m;
    const int d = static_cast<int>(detail);
    switch (kind) {
        case ShapeKind::Box:
            BuildBox(m, detail == Detail::Fine ? 2 : -1);
            break;
        case ShapeKind::Sphere:
            BuildSphere(m, d);
            break;
        case ShapeKind::Cylinder:
            BuildCylinder(m, d);
            break;
        case ShapeKind::Capsule:
            BuildCapsule(m, d);
            break;
        case ShapeKind::Mesh:  // library meshes are built by their own builders
            break;
    }
    return m;
}

void ShapeMesh::CapsuleFit(Vec3 size, Vec3& meshScale, float& stretch) {
    // A size of (1, 3, 1) gives diameter 1, scale (1, 1, 1) and stretch (3 - 1) / 2 = 1, so the
    // top lies at 0.5 + 1 = 1.5. A height below the diameter holds the stretch at 0, and the shape
    // is then as tall as the diameter.
    float diameter = std::min(std::fabs(size.x), std::fabs(size.z));
    meshScale = {size.x, diameter, size.z};
    stretch = std::max(0.0f, (std::fabs(size.y) - diameter) * 0.5f);
}

}  // namespace render
